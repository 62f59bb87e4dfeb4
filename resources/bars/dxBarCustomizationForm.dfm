inherited dxBarCustomizationForm: TdxBarCustomizationForm
  ClientHeight = 310
  ClientWidth = 366
  object BottomPanel: TPanel
    Left = 0
    Top = 273
    Width = 366
    Height = 37
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object BHelp: TBitBtn
      Left = 8
      Top = 6
      Width = 25
      Height = 25
      Visible = False
      TabOrder = 1
    end
    object BClose: TButton
      Left = 283
      Top = 6
      Width = 75
      Height = 25
      Caption = 'Close'
      TabOrder = 0
      Cancel = True
    end
  end
  object PageControl: TPageControl
    Left = 8
    Top = 8
    Width = 350
    Height = 265
    ActivePage = tsToolbars
    TabOrder = 0
    object tsToolbars: TTabSheet
      Caption = ' Toolbars '
      object LabelToobars: TLabel
        Left = 8
        Top = 8
        Width = 54
        Height = 13
        Caption = 'Toolb&ars:'
      end
      object lbBarsList: TListBox
        Left = 8
        Top = 26
        Width = 218
        Height = 202
        Style = lbOwnerDrawFixed
        ItemHeight = 13
        IntegralHeight = True
        TabOrder = 0
      end
      object BBarNew: TButton
        Left = 236
        Top = 26
        Width = 98
        Height = 25
        Caption = '&New...'
        TabOrder = 1
      end
      object BBarRename: TButton
        Left = 236
        Top = 57
        Width = 98
        Height = 25
        Caption = 'R&ename...'
        TabOrder = 2
      end
      object BBarDelete: TButton
        Left = 236
        Top = 88
        Width = 98
        Height = 25
        Caption = '&Delete'
        TabOrder = 3
      end
      object BBarReset: TButton
        Left = 236
        Top = 119
        Width = 98
        Height = 25
        Caption = '&Reset...'
        TabOrder = 4
      end
    end
    object tsItems: TTabSheet
      Caption = ' Commands '
      object LabelCategories: TLabel
        Left = 8
        Top = 8
        Width = 66
        Height = 13
        Caption = 'Cate&gories:'
      end
      object LabelCommands: TLabel
        Left = 144
        Top = 8
        Width = 69
        Height = 13
        Caption = 'Comman&ds:'
      end
      object CategoriesPopupButtonPlace: TButton
        Left = 72
        Top = 4
        Width = 64
        Height = 19
        Caption = '... modify'
        Visible = False
        TabOrder = 3
      end
      object CommandsPopupButtonPlace: TButton
        Left = 264
        Top = 4
        Width = 70
        Height = 19
        Caption = '... modify'
        Visible = False
        TabOrder = 4
      end
      object lbCategories: TListBox
        Left = 8
        Top = 26
        Width = 128
        Height = 154
        ItemHeight = 13
        TabOrder = 0
      end
      object lbItems: TListBox
        Left = 144
        Top = 26
        Width = 190
        Height = 154
        Style = lbOwnerDrawFixed
        ItemHeight = 22
        TabOrder = 1
      end
      object DescriptionPanel: TPanel
        Left = 8
        Top = 186
        Width = 326
        Height = 44
        BevelOuter = bvNone
        TabOrder = 2
        object LabelDescription: TLabel
          Left = 0
          Top = 0
          Width = 72
          Height = 13
          Caption = 'Description  '
        end
        object Bevel1: TBevel
          Left = 62
          Top = 7
          Width = 264
          Height = 2
          Shape = bsTopLine
        end
        object DescriptionLabel: TLabel
          Left = 8
          Top = 18
          Width = 318
          Height = 26
          AutoSize = False
          WordWrap = True
        end
      end
    end
    object tsOptions: TTabSheet
      Caption = ' Options '
      object StandardOptionsPanel: TPanel
        Left = 0
        Top = 0
        Width = 342
        Height = 237
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 0
        object LabelMenuAnimations: TLabel
          Left = 8
          Top = 12
          Width = 101
          Height = 13
          Caption = '&Menu animations:'
          FocusControl = ComboBoxMenuAnimations
        end
        object ComboBoxMenuAnimations: TComboBox
          Left = 120
          Top = 8
          Width = 110
          Height = 21
          Style = csDropDownList
          TabOrder = 0
        end
        object CBHint1: TCheckBox
          Left = 8
          Top = 40
          Width = 326
          Height = 17
          Caption = 'Show Tool&Tips on toolbars'
          TabOrder = 1
        end
        object CBHint2: TCheckBox
          Left = 24
          Top = 62
          Width = 310
          Height = 17
          Caption = 'Show s&hortcut keys in ToolTips'
          TabOrder = 2
        end
        object CBLargeIcons: TCheckBox
          Left = 8
          Top = 84
          Width = 326
          Height = 17
          Caption = '&Large icons'
          TabOrder = 3
        end
      end
      object EnhancedOptionsPanel: TPanel
        Left = 0
        Top = 0
        Width = 342
        Height = 237
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 1
        object Label3: TLabel
          Left = 8
          Top = 8
          Width = 200
          Height = 13
          Caption = 'Personalized Menus and Toolbars  '
        end
        object Bevel3: TBevel
          Left = 168
          Top = 15
          Width = 166
          Height = 2
          Shape = bsTopLine
        end
        object Label2: TLabel
          Left = 8
          Top = 110
          Width = 40
          Height = 13
          Caption = 'Other  '
        end
        object Bevel2: TBevel
          Left = 41
          Top = 117
          Width = 293
          Height = 2
          Shape = bsTopLine
        end
        object Label1: TLabel
          Left = 16
          Top = 204
          Width = 101
          Height = 13
          Caption = '&Menu animations:'
          FocusControl = ComboBoxMenuAnimationsEx
        end
        object CBMenusShowRecentItemsFirst: TCheckBox
          Left = 16
          Top = 28
          Width = 318
          Height = 17
          Caption = 'Me&nus show recently used commands first'
          TabOrder = 0
        end
        object CBShowFullMenusAfterDelay: TCheckBox
          Left = 32
          Top = 50
          Width = 302
          Height = 17
          Caption = 'Show f&ull menus after a short delay'
          TabOrder = 1
        end
        object BResetUsageData: TButton
          Left = 16
          Top = 74
          Width = 130
          Height = 25
          Caption = '&Reset my usage data'
          TabOrder = 2
        end
        object CBLargeIconsEx: TCheckBox
          Left = 16
          Top = 130
          Width = 318
          Height = 17
          Caption = '&Large icons'
          TabOrder = 3
        end
        object CBHint1Ex: TCheckBox
          Left = 16
          Top = 152
          Width = 318
          Height = 17
          Caption = 'Show Tool&Tips on toolbars'
          TabOrder = 4
        end
        object CBHint2Ex: TCheckBox
          Left = 32
          Top = 174
          Width = 302
          Height = 17
          Caption = 'Show s&hortcut keys in ToolTips'
          TabOrder = 5
        end
        object ComboBoxMenuAnimationsEx: TComboBox
          Left = 120
          Top = 200
          Width = 110
          Height = 21
          Style = csDropDownList
          TabOrder = 6
        end
      end
    end
    object tsCommands: TTabSheet
      Caption = ' All commands '
      object LAllCommands: TListBox
        Left = 8
        Top = 8
        Width = 326
        Height = 194
        MultiSelect = True
        Style = lbOwnerDrawFixed
        TabOrder = 0
      end
      object CBShowCommandsWithShortCut: TCheckBox
        Left = 8
        Top = 210
        Width = 326
        Height = 17
        Caption = 'Show commands that may have a shortcut'
        TabOrder = 1
        State = cbChecked
      end
    end
    object tsGroups: TTabSheet
      Caption = 'Groups'
      object GroupBoxGroups: TGroupBox
        Left = 8
        Top = 4
        Width = 159
        Height = 226
        Caption = ' Groups '
        TabOrder = 0
        object ToolBarGroups: TToolBar
          Left = 2
          Top = 15
          Width = 155
          Height = 24
          Flat = True
          Images = imgGroups
          object btnAddGroup: TToolButton
            Left = 0
            Top = 0
            Action = aAddGroup
          end
          object btnDeleteGroup: TToolButton
            Left = 23
            Top = 0
            Action = aDeleteGroup
          end
          object ToolButtonGroups: TToolButton
            Left = 46
            Top = 0
            Width = 8
            Style = tbsSeparator
          end
          object btnMoveUpGroup: TToolButton
            Left = 54
            Top = 0
            Action = aMoveUpGroup
          end
          object btnMoveDownGroup: TToolButton
            Left = 77
            Top = 0
            Action = aMoveDownGroup
          end
        end
        object lbGroups: TListBox
          Left = 2
          Top = 39
          Width = 155
          Height = 185
          Align = alClient
          MultiSelect = True
          Style = lbOwnerDrawVariable
          BorderStyle = bsNone
          TabOrder = 1
        end
      end
      object GroupBoxItems: TGroupBox
        Left = 175
        Top = 4
        Width = 159
        Height = 226
        Caption = ' Items '
        TabOrder = 1
        object ToolBarItems: TToolBar
          Left = 2
          Top = 15
          Width = 155
          Height = 24
          Flat = True
          Images = imgGroups
          object btnAddGroupItem: TToolButton
            Left = 0
            Top = 0
            Action = aAddGroupItem
          end
          object btnDeleteGroupItem: TToolButton
            Left = 23
            Top = 0
            Action = aDeleteGroupItem
          end
          object ToolButtonItems: TToolButton
            Left = 46
            Top = 0
            Width = 8
            Style = tbsSeparator
          end
          object btnMoveUpGroupItem: TToolButton
            Left = 54
            Top = 0
            Action = aMoveUpGroupItem
          end
          object btnMoveDownGroupItem: TToolButton
            Left = 77
            Top = 0
            Action = aMoveDownGroupItem
          end
        end
        object lbGroupItems: TListBox
          Left = 2
          Top = 39
          Width = 155
          Height = 185
          Align = alClient
          MultiSelect = True
          Style = lbOwnerDrawVariable
          BorderStyle = bsNone
          TabOrder = 1
        end
      end
    end
    object TabSheet1: TTabSheet
      Caption = 'Key Tips'
      TabVisible = False
      object tvKeyTips: TTreeView
        Left = 0
        Top = 0
        Width = 342
        Height = 237
        Align = alClient
        HideSelection = False
        ReadOnly = True
        TabOrder = 0
      end
    end
  end
  object alGroupCustomize: TActionList
    Images = imgGroups
    object aAddGroup: TAction
      Caption = 'Add Group'
      Hint = 'Add Group (Ins)'
      ImageIndex = 0
    end
    object aDeleteGroup: TAction
      Caption = 'Delete Group'
      Hint = 'Delete Group (Del)'
      ImageIndex = 1
    end
    object aMoveUpGroup: TAction
      Tag = -1
      Caption = 'Move Up Group'
      ImageIndex = 2
    end
    object aMoveDownGroup: TAction
      Tag = 1
      Caption = 'Move Down Group'
      ImageIndex = 3
    end
    object aAddGroupItem: TAction
      Caption = '&Add...'
      ImageIndex = 0
    end
    object aDeleteGroupItem: TAction
      Caption = 'Delete'
      ImageIndex = 1
    end
    object aMoveUpGroupItem: TAction
      Tag = -1
      Caption = 'Move Up Item'
      ImageIndex = 2
    end
    object aMoveDownGroupItem: TAction
      Tag = 1
      Caption = 'Move Down Item'
      ImageIndex = 3
    end
  end
end
