object Form1: TForm1
  Left = 0
  Top = 0
  Width = 998
  Height = 767
  Constraints.MinHeight = 767
  Constraints.MinWidth = 998
  Caption = '大屏幕拼接控制系统 '
  Color = clBtnFace
  Menu = MainMenu1
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnResize = FormResize
  OnShow = FormShow
  object GroupBox1: TcxGroupBox
    Left = 0
    Top = 0
    Align = alTop
    Height = 173
    Caption = ''
    Style.Color = clSkyBlue
    TabOrder = 0
    Style.LookAndFeel.NativeStyle = False
    object cxPageControl1: TcxPageControl
      Left = 8
      Top = 16
      Align = alClient
      ActivePage = tsOther
      LookAndFeel.NativeStyle = False
      object tsSerial: TcxTabSheet
        Caption = '串口通讯'
        object BitBtn1: TcxButton
          Left = 16
          Top = 20
          Width = 150
          Height = 32
          Caption = '连接串口/无线'
          TabOrder = 0
          OnClick = BitBtn1Click
          LookAndFeel.NativeStyle = False
        end
        object BitBtn2: TcxButton
          Left = 182
          Top = 20
          Width = 150
          Height = 32
          Caption = '断开串口/无线'
          TabOrder = 1
          OnClick = BitBtn2Click
          LookAndFeel.NativeStyle = False
        end
      end
      object tsConfig: TcxTabSheet
        Caption = '功能配置'
        object BitBtn16: TcxButton
          Left = 16
          Top = 20
          Width = 120
          Height = 32
          Caption = '通讯配置'
          TabOrder = 0
          OnClick = BitBtn16Click
          LookAndFeel.NativeStyle = False
        end
        object BitBtn17: TcxButton
          Left = 148
          Top = 20
          Width = 120
          Height = 32
          Caption = '拼接配置'
          TabOrder = 1
          LookAndFeel.NativeStyle = False
        end
        object BitBtn18: TcxButton
          Left = 280
          Top = 20
          Width = 120
          Height = 32
          Caption = '矩阵配置'
          TabOrder = 2
          Hint = '需管理员权限'
          ParentShowHint = False
          ShowHint = True
          LookAndFeel.NativeStyle = False
        end
        object BitBtn3: TcxButton
          Left = 412
          Top = 20
          Width = 120
          Height = 32
          Caption = '管理员'
          TabOrder = 3
          OnClick = BitBtn3Click
          LookAndFeel.NativeStyle = False
        end
        object BitBtn4: TcxButton
          Left = 544
          Top = 20
          Width = 120
          Height = 32
          Caption = '版本信息'
          TabOrder = 4
          OnClick = BitBtn4Click
          LookAndFeel.NativeStyle = False
        end
        object BitbtnENCH: TcxButton
          Left = 676
          Top = 20
          Width = 120
          Height = 32
          Caption = 'English'
          TabOrder = 5
          OnClick = BitbtnENCHClick
          LookAndFeel.NativeStyle = False
        end
        object rbChinese: TcxRadioButton
          Left = 16
          Top = 68
          Width = 90
          Height = 21
          Caption = '中文'
          TabOrder = 6
          Visible = False
          OnClick = rbChineseClick
          Transparent = True
          LookAndFeel.NativeStyle = False
        end
        object rbEnglish: TcxRadioButton
          Left = 118
          Top = 68
          Width = 90
          Height = 21
          Caption = '英文'
          TabOrder = 7
          Visible = False
          OnClick = rbEnglishClick
          Transparent = True
          LookAndFeel.NativeStyle = False
        end
      end
      object tsOther: TcxTabSheet
        Caption = '附加功能'
        object btnPlayMode: TcxButton
          Left = 16
          Top = 20
          Width = 120
          Height = 32
          Caption = '播放设置'
          TabOrder = 0
          OnClick = btnPlayModeClick
          LookAndFeel.NativeStyle = False
        end
        object Label5: TcxLabel
          Left = 152
          Top = 27
          Caption = '换肤'
          Transparent = True
          Style.LookAndFeel.NativeStyle = False
        end
        object cbbSkin: TcxComboBox
          Left = 192
          Top = 25
          Width = 150
          Height = 21
          Properties.DropDownListStyle = lsFixedList
          Properties.OnChange = cbbSkinPropertiesChange
          TabOrder = 1
          Style.LookAndFeel.NativeStyle = False
        end
        object btnBackColor: TcxButton
          Left = 358
          Top = 20
          Width = 120
          Height = 32
          Caption = '背景颜色'
          TabOrder = 2
          LookAndFeel.NativeStyle = False
        end
        object btnTimeSet: TcxButton
          Left = 490
          Top = 20
          Width = 120
          Height = 32
          Caption = '定时设置'
          TabOrder = 3
          LookAndFeel.NativeStyle = False
        end
        object btnSubtitileSetting: TcxButton
          Left = 622
          Top = 20
          Width = 120
          Height = 32
          Caption = '字幕设置'
          TabOrder = 4
          OnClick = btnSubtitileSettingClick
          LookAndFeel.NativeStyle = False
        end
      end
    end
  end
  object StatusBar1: TdxStatusBar
    Left = 0
    Top = 694
    Width = 990
    Height = 20
    SizeGrip = False
    Panels = <
      item
        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'
        Text = '串行通讯口'
        Width = 200
      end
      item
        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'
        Text = '操作权限 ： 操作员'
        Width = 200
      end
      item
        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'
        PanelStyle.Alignment = taRightJustify
        Text = 'TIME      '
        Width = 428
      end>
    LookAndFeel.NativeStyle = False
  end
  object Panel3: TPanel
    Left = 0
    Top = 533
    Width = 998
    Height = 161
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 3
    object Image1: TImage
      Left = 0
      Top = 0
      Width = 207
      Height = 161
      Align = alLeft
      Stretch = True
    end
    object Memo1: TMemo
      Left = 783
      Top = 0
      Width = 200
      Height = 161
      Align = alRight
      ScrollBars = ssVertical
      TabOrder = 1
      Visible = False
    end
    object Label3: TcxGroupBox
      Left = 207
      Top = 0
      Align = alClient
      TabOrder = 0
      Caption = 'LCD WALL'
      Style.LookAndFeel.NativeStyle = False
      object PageControl1: TcxPageControl
        Left = 6
        Top = 16
        Width = 576
        Height = 141
        ActivePage = tsFan
        MultiLine = True
        LookAndFeel.NativeStyle = False
        object tsFan: TcxTabSheet
          Caption = '温度控制'
          object GroupBox6: TcxGroupBox
            Left = 8
            Top = 3
            Width = 322
            Height = 86
            TabOrder = 0
            Caption = '风扇模式选择'
            Style.LookAndFeel.NativeStyle = False
            object RadioButton1: TcxRadioButton
              Left = 12
              Top = 18
              Width = 70
              Height = 21
              Caption = '常开'
              TabOrder = 0
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object RadioButton2: TcxRadioButton
              Left = 88
              Top = 18
              Width = 70
              Height = 21
              Caption = '常闭'
              TabOrder = 1
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object RadioButton3: TcxRadioButton
              Left = 164
              Top = 18
              Width = 70
              Height = 21
              Caption = '自动'
              TabOrder = 2
              Checked = True
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object pnlFanManual: TPanel
              Left = 8
              Top = 44
              Width = 306
              Height = 32
              BevelOuter = bvNone
              TabOrder = 3
              object chkFanManual: TcxCheckBox
                Left = 1
                Top = 6
                Width = 80
                Height = 21
                Caption = '手动设置'
                TabOrder = 0
                Transparent = True
                Style.LookAndFeel.NativeStyle = False
              end
              object LabeledEdit1: TLabeledEdit
                LabelSpacing = 6
                Left = 150
                Top = 6
                Width = 44
                Height = 21
                EditLabel.Caption = '运转值'
                LabelPosition = lpLeft
                TabOrder = 1
                Text = '19'
              end
              object LabeledEdit2: TLabeledEdit
                LabelSpacing = 6
                Left = 256
                Top = 6
                Width = 44
                Height = 21
                EditLabel.Caption = '关闭值'
                LabelPosition = lpLeft
                TabOrder = 2
                Text = '26'
              end
            end
          end
          object BitBtn11: TcxButton
            Left = 342
            Top = 40
            Width = 96
            Height = 28
            Caption = '应用'
            TabOrder = 1
            LookAndFeel.NativeStyle = False
          end
        end
        object tsTest: TcxTabSheet
          Caption = '测试'
          object GroupBox7: TcxGroupBox
            Left = 8
            Top = 3
            Width = 124
            Height = 88
            TabOrder = 0
            Caption = 'TI模式选择'
            Style.LookAndFeel.NativeStyle = False
            object RadioButton5: TcxRadioButton
              Left = 12
              Top = 16
              Width = 100
              Height = 21
              Caption = 'TI 1'
              TabOrder = 0
              Checked = True
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object RadioButton6: TcxRadioButton
              Left = 12
              Top = 37
              Width = 100
              Height = 21
              Caption = 'TI 2'
              TabOrder = 1
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object Button1: TcxButton
              Left = 12
              Top = 59
              Width = 100
              Height = 24
              Caption = '应用'
              TabOrder = 2
              LookAndFeel.NativeStyle = False
            end
          end
          object GroupBox8: TcxGroupBox
            Left = 138
            Top = 3
            Width = 124
            Height = 88
            TabOrder = 1
            Caption = '两组选择'
            Style.LookAndFeel.NativeStyle = False
            object RadioButton7: TcxRadioButton
              Left = 12
              Top = 16
              Width = 100
              Height = 21
              Caption = 'A组'
              TabOrder = 0
              Checked = True
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object RadioButton8: TcxRadioButton
              Left = 12
              Top = 37
              Width = 100
              Height = 21
              Caption = 'B组'
              TabOrder = 1
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object Button8: TcxButton
              Left = 12
              Top = 59
              Width = 100
              Height = 24
              Caption = '应用'
              TabOrder = 2
              LookAndFeel.NativeStyle = False
            end
          end
          object GroupBox9: TcxGroupBox
            Left = 268
            Top = 3
            Width = 124
            Height = 88
            TabOrder = 2
            Caption = '8/10位调节'
            Style.LookAndFeel.NativeStyle = False
            object rb8bit: TcxRadioButton
              Left = 12
              Top = 16
              Width = 100
              Height = 21
              Caption = '8bit'
              TabOrder = 0
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object rb10bit: TcxRadioButton
              Left = 12
              Top = 37
              Width = 100
              Height = 21
              Caption = '10bit'
              TabOrder = 1
              Transparent = True
              LookAndFeel.NativeStyle = False
            end
            object btnRTDo: TcxButton
              Left = 12
              Top = 59
              Width = 100
              Height = 24
              Caption = '应用'
              TabOrder = 2
              LookAndFeel.NativeStyle = False
            end
          end
          object Button3: TcxButton
            Left = 400
            Top = 2
            Width = 110
            Height = 22
            Caption = '软件版本'
            TabOrder = 3
            LookAndFeel.NativeStyle = False
          end
          object BitBtn7: TcxButton
            Left = 400
            Top = 26
            Width = 110
            Height = 22
            Caption = '手动调试'
            TabOrder = 4
            OnClick = BitBtn7Click
            LookAndFeel.NativeStyle = False
          end
          object CheckBox4: TcxCheckBox
            Left = 400
            Top = 50
            Width = 160
            Height = 21
            Caption = '矩阵浏览开启'
            TabOrder = 5
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object CheckBox5: TcxCheckBox
            Left = 400
            Top = 71
            Width = 160
            Height = 21
            Caption = '预案浏览开启'
            TabOrder = 6
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
        end
        object tsUpgrade: TcxTabSheet
          Caption = '软件更新'
          object Button5: TcxButton
            Left = 16
            Top = 16
            Width = 120
            Height = 32
            Caption = '程序升级'
            TabOrder = 0
            LookAndFeel.NativeStyle = False
          end
        end
        object tsDigital: TcxTabSheet
          Caption = '数字模式'
          TabVisible = False
          object btnDV: TcxButton
            Left = 16
            Top = 16
            Width = 120
            Height = 32
            Caption = 'DVD模式'
            TabOrder = 0
            LookAndFeel.NativeStyle = False
          end
          object btnPC: TcxButton
            Left = 148
            Top = 16
            Width = 120
            Height = 32
            Caption = 'PC模式'
            TabOrder = 1
            LookAndFeel.NativeStyle = False
          end
        end
        object tsAddress: TcxTabSheet
          Caption = '地址设置'
          object cxlbl1: TcxLabel
            Left = 8
            Top = 10
            Caption = '输入序列号：'
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object cxtxtdt1: TcxTextEdit
            Left = 104
            Top = 8
            Width = 100
            Height = 21
            Text = ''
            AutoSize = False
            Properties.Alignment.Vert = taVCenter
            Style.TransparentBorder = False
            Style.LookAndFeel.NativeStyle = False
          end
          object btnGetAddress: TcxButton
            Left = 216
            Top = 6
            Width = 100
            Height = 25
            Caption = '获取序列号'
            TabOrder = 1
            LookAndFeel.NativeStyle = False
          end
          object BitbShowAddress: TcxButton
            Left = 344
            Top = 6
            Width = 100
            Height = 25
            Caption = '显示地址'
            TabOrder = 2
            LookAndFeel.NativeStyle = False
          end
          object cxlbl2: TcxLabel
            Left = 8
            Top = 40
            Caption = '输入地址：'
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lblRow: TcxLabel
            Left = 106
            Top = 40
            Caption = '行：'
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object edtRow: TcxTextEdit
            Left = 134
            Top = 38
            Width = 40
            Height = 21
            Text = ''
            AutoSize = False
            Properties.Alignment.Vert = taVCenter
            Style.TransparentBorder = False
            Style.LookAndFeel.NativeStyle = False
          end
          object lblCol: TcxLabel
            Left = 186
            Top = 40
            Caption = '列：'
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object edtCol: TcxTextEdit
            Left = 214
            Top = 38
            Width = 40
            Height = 21
            Text = ''
            AutoSize = False
            Properties.Alignment.Vert = taVCenter
            Style.TransparentBorder = False
            Style.LookAndFeel.NativeStyle = False
          end
          object btnSetAddr: TcxButton
            Left = 268
            Top = 36
            Width = 100
            Height = 25
            Caption = '设置地址'
            TabOrder = 5
            LookAndFeel.NativeStyle = False
          end
          object btnLock: TcxButton
            Left = 8
            Top = 66
            Width = 100
            Height = 25
            Caption = '锁定地址'
            TabOrder = 6
            LookAndFeel.NativeStyle = False
          end
          object btnRefresh: TcxButton
            Left = 116
            Top = 66
            Width = 100
            Height = 25
            Caption = '解锁地址'
            TabOrder = 7
            LookAndFeel.NativeStyle = False
          end
        end
        object tsMatrixView: TcxTabSheet
          Caption = '矩阵浏览'
          TabVisible = False
          object LabeledEdit6: TLabeledEdit
            LabelSpacing = 6
            Left = 8
            Top = 22
            Width = 130
            Height = 21
            EditLabel.Caption = '矩阵输入起始端口'
            TabOrder = 0
            Text = '05'
          end
          object LabeledEdit3: TLabeledEdit
            LabelSpacing = 6
            Left = 146
            Top = 22
            Width = 130
            Height = 21
            EditLabel.Caption = '矩阵输入终止端口'
            TabOrder = 1
            Text = '01'
          end
          object LabeledEdit4: TLabeledEdit
            LabelSpacing = 6
            Left = 284
            Top = 22
            Width = 130
            Height = 21
            EditLabel.Caption = '切换间隔时间（S）'
            TabOrder = 2
            Text = '01'
          end
          object LabeledEdit5: TLabeledEdit
            LabelSpacing = 6
            Left = 8
            Top = 70
            Width = 130
            Height = 21
            EditLabel.Caption = '矩阵输出起始端口'
            TabOrder = 3
            Text = '01'
          end
          object LabeledEdit11: TLabeledEdit
            LabelSpacing = 6
            Left = 146
            Top = 70
            Width = 130
            Height = 21
            EditLabel.Caption = '矩阵输出终止端口'
            TabOrder = 4
            Text = '02'
          end
          object BitBtn9: TcxButton
            Left = 430
            Top = 22
            Width = 110
            Height = 32
            Caption = '信号浏览'
            TabOrder = 5
            LookAndFeel.NativeStyle = False
          end
        end
        object tsSceneView: TcxTabSheet
          Caption = '预案浏览'
          TabVisible = False
          object LabeledEdit8: TLabeledEdit
            LabelSpacing = 6
            Left = 8
            Top = 22
            Width = 130
            Height = 21
            EditLabel.Caption = '起始预案'
            TabOrder = 0
            Text = '01'
          end
          object LabeledEdit9: TLabeledEdit
            LabelSpacing = 6
            Left = 146
            Top = 22
            Width = 130
            Height = 21
            EditLabel.Caption = '终止预案'
            TabOrder = 1
            Text = '05'
          end
          object LabeledEdit7: TLabeledEdit
            LabelSpacing = 6
            Left = 284
            Top = 22
            Width = 130
            Height = 21
            EditLabel.Caption = '切换间隔时间（S）'
            TabOrder = 2
            Text = '10'
          end
          object BitBtn15: TcxButton
            Left = 430
            Top = 22
            Width = 110
            Height = 32
            Caption = '预案浏览'
            TabOrder = 3
            LookAndFeel.NativeStyle = False
          end
        end
        object tsAging: TcxTabSheet
          Caption = '老化模式'
          object rbOpenAM: TcxRadioButton
            Left = 16
            Top = 16
            Width = 80
            Height = 21
            Caption = '开启'
            TabOrder = 0
            Transparent = True
            LookAndFeel.NativeStyle = False
          end
          object rbCloseAM: TcxRadioButton
            Left = 104
            Top = 16
            Width = 80
            Height = 21
            Caption = '关闭'
            TabOrder = 1
            Checked = True
            Transparent = True
            LookAndFeel.NativeStyle = False
          end
        end
        object tsLogo: TcxTabSheet
          Caption = 'LOGO开关'
          object rbOpenLogo: TcxRadioButton
            Left = 16
            Top = 8
            Width = 80
            Height = 21
            Caption = '开启'
            TabOrder = 0
            Transparent = True
            LookAndFeel.NativeStyle = False
          end
          object rbCloseLogo: TcxRadioButton
            Left = 104
            Top = 8
            Width = 80
            Height = 21
            Caption = '关闭'
            TabOrder = 1
            Checked = True
            Transparent = True
            LookAndFeel.NativeStyle = False
          end
          object GroupBox10: TcxGroupBox
            Left = 8
            Top = 34
            Width = 262
            Height = 56
            TabOrder = 2
            Caption = '开机LOGO模式'
            Style.LookAndFeel.NativeStyle = False
            object cxButton3: TcxButton
              Left = 12
              Top = 20
              Width = 112
              Height = 28
              Caption = '拼接模式'
              TabOrder = 0
              LookAndFeel.NativeStyle = False
            end
            object cxButton4: TcxButton
              Left = 136
              Top = 20
              Width = 112
              Height = 28
              Caption = '单显模式'
              TabOrder = 1
              LookAndFeel.NativeStyle = False
            end
          end
        end
        object tsAMD: TcxTabSheet
          Caption = 'AMD修正'
          object GroupBox11: TcxGroupBox
            Left = 8
            Top = 8
            Width = 262
            Height = 62
            TabOrder = 0
            Caption = '显卡类型'
            Style.LookAndFeel.NativeStyle = False
            object cxButton1: TcxButton
              Left = 12
              Top = 24
              Width = 112
              Height = 28
              Caption = 'AMD'
              TabOrder = 0
              LookAndFeel.NativeStyle = False
            end
            object cxButton2: TcxButton
              Left = 136
              Top = 24
              Width = 112
              Height = 28
              Caption = '普通'
              TabOrder = 1
              LookAndFeel.NativeStyle = False
            end
          end
        end
        object tsSceneSwitch: TcxTabSheet
          Caption = '预案开关'
          object CheckBoxS1: TcxCheckBox
            Left = 8
            Top = 4
            Width = 40
            Height = 21
            Caption = '1'
            TabOrder = 0
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS1: TLabeledEdit
            LabelSpacing = 6
            Left = 94
            Top = 4
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 1
            Text = ''
          end
          object lbledtT1: TLabeledEdit
            LabelSpacing = 6
            Left = 180
            Top = 4
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 2
            Text = ''
          end
          object edtM1: TEdit
            Left = 216
            Top = 4
            Width = 30
            Height = 21
            TabOrder = 3
            Text = ''
          end
          object CheckBoxS2: TcxCheckBox
            Left = 8
            Top = 26
            Width = 40
            Height = 21
            Caption = '2'
            TabOrder = 4
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS2: TLabeledEdit
            LabelSpacing = 6
            Left = 94
            Top = 26
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 5
            Text = ''
          end
          object lbledtT2: TLabeledEdit
            LabelSpacing = 6
            Left = 180
            Top = 26
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 6
            Text = ''
          end
          object edtM2: TEdit
            Left = 216
            Top = 26
            Width = 30
            Height = 21
            TabOrder = 7
            Text = ''
          end
          object CheckBoxS3: TcxCheckBox
            Left = 8
            Top = 48
            Width = 40
            Height = 21
            Caption = '3'
            TabOrder = 8
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS3: TLabeledEdit
            LabelSpacing = 6
            Left = 94
            Top = 48
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 9
            Text = ''
          end
          object lbledtT3: TLabeledEdit
            LabelSpacing = 6
            Left = 180
            Top = 48
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 10
            Text = ''
          end
          object edtM3: TEdit
            Left = 216
            Top = 48
            Width = 30
            Height = 21
            TabOrder = 11
            Text = ''
          end
          object CheckBoxS4: TcxCheckBox
            Left = 8
            Top = 70
            Width = 40
            Height = 21
            Caption = '4'
            TabOrder = 12
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS4: TLabeledEdit
            LabelSpacing = 6
            Left = 94
            Top = 70
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 13
            Text = ''
          end
          object lbledtT4: TLabeledEdit
            LabelSpacing = 6
            Left = 180
            Top = 70
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 14
            Text = ''
          end
          object edtM4: TEdit
            Left = 216
            Top = 70
            Width = 30
            Height = 21
            TabOrder = 15
            Text = ''
          end
          object CheckBoxS5: TcxCheckBox
            Left = 294
            Top = 4
            Width = 40
            Height = 21
            Caption = '5'
            TabOrder = 16
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS5: TLabeledEdit
            LabelSpacing = 6
            Left = 380
            Top = 4
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 17
            Text = ''
          end
          object lbledtT5: TLabeledEdit
            LabelSpacing = 6
            Left = 466
            Top = 4
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 18
            Text = ''
          end
          object edtM5: TEdit
            Left = 502
            Top = 4
            Width = 30
            Height = 21
            TabOrder = 19
            Text = ''
          end
          object CheckBoxS6: TcxCheckBox
            Left = 294
            Top = 26
            Width = 40
            Height = 21
            Caption = '6'
            TabOrder = 20
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS6: TLabeledEdit
            LabelSpacing = 6
            Left = 380
            Top = 26
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 21
            Text = ''
          end
          object lbledtT6: TLabeledEdit
            LabelSpacing = 6
            Left = 466
            Top = 26
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 22
            Text = ''
          end
          object edtM6: TEdit
            Left = 502
            Top = 26
            Width = 30
            Height = 21
            TabOrder = 23
            Text = ''
          end
          object CheckBoxS7: TcxCheckBox
            Left = 294
            Top = 48
            Width = 40
            Height = 21
            Caption = '7'
            TabOrder = 24
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS7: TLabeledEdit
            LabelSpacing = 6
            Left = 380
            Top = 48
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 25
            Text = ''
          end
          object lbledtT7: TLabeledEdit
            LabelSpacing = 6
            Left = 466
            Top = 48
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 26
            Text = ''
          end
          object edtM7: TEdit
            Left = 502
            Top = 48
            Width = 30
            Height = 21
            TabOrder = 27
            Text = ''
          end
          object CheckBoxS8: TcxCheckBox
            Left = 294
            Top = 70
            Width = 40
            Height = 21
            Caption = '8'
            TabOrder = 28
            Transparent = True
            Style.LookAndFeel.NativeStyle = False
          end
          object lbledtS8: TLabeledEdit
            LabelSpacing = 6
            Left = 380
            Top = 70
            Width = 36
            Height = 21
            EditLabel.Caption = '预案'
            LabelPosition = lpLeft
            TabOrder = 29
            Text = ''
          end
          object lbledtT8: TLabeledEdit
            LabelSpacing = 6
            Left = 466
            Top = 70
            Width = 30
            Height = 21
            EditLabel.Caption = '时间'
            LabelPosition = lpLeft
            TabOrder = 30
            Text = ''
          end
          object edtM8: TEdit
            Left = 502
            Top = 70
            Width = 30
            Height = 21
            TabOrder = 31
            Text = ''
          end
        end
      end
    end
  end
  object Panel2: TPanel
    Left = 775
    Top = 173
    Width = 223
    Height = 360
    Align = alRight
    BevelOuter = bvNone
    Color = clSkyBlue
    ParentBackground = False
    TabOrder = 2
    object GroupBox2: TcxGroupBox
      Left = 0
      Top = 0
      Align = alTop
      Height = 150
      TabOrder = 0
      Caption = '信号选择'
      Style.LookAndFeel.NativeStyle = False
      object Label1: TcxLabel
        Left = 10
        Top = 24
        Caption = '信号类型'
        Transparent = True
        Style.LookAndFeel.NativeStyle = False
      end
      object ComboBox4: TcxComboBox
        Left = 96
        Top = 22
        Width = 117
        Height = 21
        Properties.Items.Strings = (
          'VIDEO'
          'VGA'
          'DVI'
          'HDMI'
          'SDI'
          'YUV'
          'VIDEO2')
        Properties.DropDownListStyle = lsFixedList
        Properties.OnChange = ComboBox4Change
        TabOrder = 0
        Text = 'VIDEO'
        Style.LookAndFeel.NativeStyle = False
      end
      object Label2: TcxLabel
        Left = 10
        Top = 52
        Caption = '矩阵输入通道'
        Transparent = True
        Enabled = False
        Style.LookAndFeel.NativeStyle = False
        StyleDisabled.TextColor = clGray
      end
      object ComboBox8: TcxComboBox
        Left = 96
        Top = 50
        Width = 117
        Height = 21
        Properties.DropDownListStyle = lsFixedList
        Enabled = False
        TabOrder = 1
        Text = '1'
        Style.LookAndFeel.NativeStyle = False
      end
      object ComboBox2: TcxComboBox
        Left = 96
        Top = 50
        Width = 117
        Height = 21
        Properties.DropDownListStyle = lsFixedList
        Enabled = False
        Visible = False
        TabOrder = 2
        Text = '1'
        Style.LookAndFeel.NativeStyle = False
      end
      object CheckBox3: TcxCheckBox
        Left = 10
        Top = 80
        Width = 82
        Height = 21
        Caption = '矩阵联动'
        TabOrder = 3
        OnClick = CheckBox3Click
        Transparent = True
        Style.LookAndFeel.NativeStyle = False
      end
      object GroupBox5: TcxGroupBox
        Left = 96
        Top = 72
        Width = 117
        Height = 38
        Visible = False
        TabOrder = 4
        Caption = '矩阵型号'
        Style.LookAndFeel.NativeStyle = False
        object Label7: TcxLabel
          Left = 8
          Top = 16
          Caption = ''
          Transparent = True
          Style.LookAndFeel.NativeStyle = False
        end
      end
      object BitBtn8: TcxButton
        Left = 10
        Top = 114
        Width = 96
        Height = 28
        Caption = '拼接'
        TabOrder = 5
        OnClick = BitBtn8Click
        LookAndFeel.NativeStyle = False
      end
      object BitBtn10: TcxButton
        Left = 117
        Top = 114
        Width = 96
        Height = 28
        Caption = '单显'
        TabOrder = 6
        OnClick = BitBtn10Click
        LookAndFeel.NativeStyle = False
      end
    end
    object GroupBox3: TcxGroupBox
      Left = 0
      Top = 150
      Align = alClient
      TabOrder = 1
      Caption = '场景管理'
      Style.LookAndFeel.NativeStyle = False
      object ComboBox3: TcxComboBox
        Left = 10
        Top = 22
        Width = 203
        Height = 21
        Properties.DropDownListStyle = lsFixedList
        TabOrder = 0
        Style.LookAndFeel.NativeStyle = False
      end
      object BitBtn12: TcxButton
        Left = 10
        Top = 50
        Width = 96
        Height = 26
        Caption = '保存预案'
        TabOrder = 1
        LookAndFeel.NativeStyle = False
      end
      object BitBtn13: TcxButton
        Left = 117
        Top = 50
        Width = 96
        Height = 26
        Caption = '调入预案'
        TabOrder = 2
        LookAndFeel.NativeStyle = False
      end
      object Button2: TcxButton
        Left = 10
        Top = 82
        Width = 96
        Height = 26
        Caption = '更改名称 '
        TabOrder = 3
        LookAndFeel.NativeStyle = False
      end
      object Button4: TcxButton
        Left = 117
        Top = 82
        Width = 96
        Height = 26
        Caption = '迷你面板'
        TabOrder = 4
        LookAndFeel.NativeStyle = False
      end
      object ComboBox1: TcxComboBox
        Left = 10
        Top = 22
        Width = 203
        Height = 21
        Properties.Items.Strings = (
          'VIDEO'
          'VGA'
          'DVI'
          'HDMI'
          'SDI'
          'YUV'
          'VIDEO2')
        Properties.DropDownListStyle = lsFixedList
        Visible = False
        TabOrder = 5
        Text = 'VIDEO'
        Style.LookAndFeel.NativeStyle = False
      end
    end
    object GroupBox4: TcxGroupBox
      Left = 0
      Top = 270
      Align = alBottom
      Height = 90
      TabOrder = 2
      Caption = '电源开关'
      Style.LookAndFeel.NativeStyle = False
      object CheckBox1: TcxCheckBox
        Left = 10
        Top = 22
        Width = 96
        Height = 21
        Caption = '延迟开机'
        TabOrder = 0
        Transparent = True
        Style.LookAndFeel.NativeStyle = False
      end
      object LabeledEdit10: TLabeledEdit
        LabelSpacing = 6
        Left = 117
        Top = 22
        Width = 60
        Height = 21
        EditLabel.Caption = '秒'
        LabelPosition = lpRight
        TabOrder = 1
        Text = '1'
      end
      object BitBtn5: TcxButton
        Left = 10
        Top = 52
        Width = 96
        Height = 28
        Caption = '开机'
        TabOrder = 2
        LookAndFeel.NativeStyle = False
      end
      object BitBtn6: TcxButton
        Left = 117
        Top = 52
        Width = 96
        Height = 28
        Caption = '待机'
        TabOrder = 3
        LookAndFeel.NativeStyle = False
      end
    end
  end
  object Panel1: TcxGroupBox
    Left = 0
    Top = 173
    Align = alClient
    PanelStyle.Active = True
    Caption = ''
    TabOrder = 1
    Style.LookAndFeel.NativeStyle = False
    object stringgrid1: TStringGrid
      Left = 2
      Top = 2
      Align = alClient
      BorderStyle = bsNone
      Color = clCream
      ColCount = 4
      Cursor = crHandPoint
      FixedColor = clMedGray
      RowCount = 4
      PopupMenu = PopupMenu1
      ScrollBars = ssNone
      TabOrder = 0
      OnSelectCell = stringgrid1SelectCell
    end
  end
  object MainMenu1: TMainMenu
    object mnuFile: TMenuItem
      Caption = '文件'
      object mnuAdmin: TMenuItem
        Caption = '管理员'
        OnClick = BitBtn3Click
      end
      object mnuExit: TMenuItem
        Caption = '退出'
      end
    end
    object mnuSetting: TMenuItem
      Caption = '系统配置'
      object mnuComSetting: TMenuItem
        Caption = '通讯设置'
      end
      object mnuSystemConfig: TMenuItem
        Caption = '系统配置'
      end
      object mnuVideoAdjust: TMenuItem
        Caption = '图像调整'
      end
    end
    object mnuHelp: TMenuItem
      Caption = '帮助'
      object mnuLanguage: TMenuItem
        Caption = '语言| English'
      end
      object mnuAbout: TMenuItem
        Caption = '关于'
        OnClick = BitBtn4Click
      end
      object mnuDebug: TMenuItem
        Caption = '手动调试'
        OnClick = BitBtn7Click
      end
    end
  end
  object PopupMenu1: TPopupMenu
    object nStill: TMenuItem
      Caption = '画面静止'
    end
    object N7: TMenuItem
      Caption = '图像调整'
      Hint = '需管理员权限'
    end
    object N8: TMenuItem
      Caption = '本机保存'
    end
    object N12: TMenuItem
      Caption = '边缘融合'
      OnClick = N12Click
    end
    object N9: TMenuItem
      Caption = '信号模式'
      object N10: TMenuItem
        Caption = '无信号黑屏'
      end
      object N11: TMenuItem
        Caption = '无信号蓝屏'
      end
    end
    object N15: TMenuItem
      Caption = '异型调节'
      OnClick = N15Click
    end
    object N16: TMenuItem
      Caption = '老化模式'
      object N19: TMenuItem
        Caption = '模式打开'
      end
      object N20: TMenuItem
        Caption = '模式关闭'
      end
    end
    object N17: TMenuItem
      Caption = '翻转模式'
      object N21: TMenuItem
        Caption = '图像正显'
      end
      object N22: TMenuItem
        Caption = '图像倒显'
      end
    end
    object N18: TMenuItem
      Caption = '程序升级'
    end
    object nChannelSelect: TMenuItem
      Caption = '信号选择'
      Visible = False
      OnClick = nChannelSelectClick
    end
  end
  object Comm1: TComm
    CommName = 'COM2'
    BaudRate = 9600
    ParityCheck = False
    Outx_CtsFlow = False
    Outx_DsrFlow = False
    DtrControl = DtrDisable
    DsrSensitivity = False
    TxContinueOnXoff = False
    Outx_XonXoffFlow = False
    Inx_XonXoffFlow = False
    ReplaceWhenParityError = False
    IgnoreNullChar = False
    RtsControl = RtsDisable
    XonLimit = 500
    XoffLimit = 500
    ByteSize = _8
    Parity = None
    StopBits = _1
    XonChar = 17
    XoffChar = 19
    ReplacedChar = 0
    ReadIntervalTimeout = 100
    ReadTotalTimeoutMultiplier = 0
    ReadTotalTimeoutConstant = 0
    WriteTotalTimeoutMultiplier = 0
    WriteTotalTimeoutConstant = 0
  end
  object Comm2: TComm
    CommName = 'COM2'
    BaudRate = 9600
    ParityCheck = False
    Outx_CtsFlow = False
    Outx_DsrFlow = False
    DtrControl = DtrDisable
    DsrSensitivity = False
    TxContinueOnXoff = False
    Outx_XonXoffFlow = False
    Inx_XonXoffFlow = False
    ReplaceWhenParityError = False
    IgnoreNullChar = False
    RtsControl = RtsDisable
    XonLimit = 500
    XoffLimit = 500
    ByteSize = _8
    Parity = None
    StopBits = _1
    XonChar = 17
    XoffChar = 19
    ReplacedChar = 0
    ReadIntervalTimeout = 100
    ReadTotalTimeoutMultiplier = 0
    ReadTotalTimeoutConstant = 0
    WriteTotalTimeoutMultiplier = 0
    WriteTotalTimeoutConstant = 0
  end
  object Comm3: TComm
    CommName = 'COM2'
    BaudRate = 9600
    ParityCheck = False
    Outx_CtsFlow = False
    Outx_DsrFlow = False
    DtrControl = DtrDisable
    DsrSensitivity = False
    TxContinueOnXoff = False
    Outx_XonXoffFlow = False
    Inx_XonXoffFlow = False
    ReplaceWhenParityError = False
    IgnoreNullChar = False
    RtsControl = RtsDisable
    XonLimit = 500
    XoffLimit = 500
    ByteSize = _8
    Parity = None
    StopBits = _1
    XonChar = 17
    XoffChar = 19
    ReplacedChar = 0
    ReadIntervalTimeout = 100
    ReadTotalTimeoutMultiplier = 0
    ReadTotalTimeoutConstant = 0
    WriteTotalTimeoutMultiplier = 0
    WriteTotalTimeoutConstant = 0
  end
  object socketClient: TTcpClient
  end
  object Timer1: TTimer
  end
  object tmrTimingSet: TTimer
    Enabled = False
    Interval = 3000
  end
  object tmrSceneSwitch: TTimer
    Enabled = False
    Interval = 3000
  end
  object ColorDialog1: TColorDialog
  end
  object dxskncntrlrSkin: TdxSkinController
    SkinName = 'Foggy'
  end
end
