object dxBarItemAddEditor: TdxBarItemAddEditor
  Left = 0
  Top = 0
  Caption = 'Add New Corvane Item'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  BorderStyle = bsDialog
  ClientHeight = 150
  ClientWidth = 263
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  object LName: TLabel
    Left = 8
    Top = 12
    Width = 64
    Height = 13
    Caption = 'Name:'
    AutoSize = False
    FocusControl = Edit1
  end
  object LCaption: TLabel
    Left = 8
    Top = 39
    Width = 64
    Height = 13
    Caption = 'Caption:'
    AutoSize = False
    FocusControl = Edit2
  end
  object LType: TLabel
    Left = 8
    Top = 66
    Width = 64
    Height = 13
    Caption = 'Type:'
    AutoSize = False
    FocusControl = ComboBox1
  end
  object LCategory: TLabel
    Left = 8
    Top = 93
    Width = 64
    Height = 13
    Caption = 'Category:'
    AutoSize = False
    FocusControl = ComboBox2
  end
  object Edit1: TEdit
    Left = 76
    Top = 8
    Width = 179
    Height = 21
    TabOrder = 0
  end
  object Edit2: TEdit
    Left = 76
    Top = 35
    Width = 179
    Height = 21
    TabOrder = 1
  end
  object ComboBox1: TComboBox
    Left = 76
    Top = 62
    Width = 179
    Height = 21
    Style = csDropDownList
    DropDownCount = 100
    TabOrder = 2
    OnChange = ComboBox1Change
  end
  object ComboBox2: TComboBox
    Left = 76
    Top = 89
    Width = 179
    Height = 21
    Style = csDropDownList
    TabOrder = 3
  end
  object BOk: TButton
    Left = 99
    Top = 117
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 4
    Default = True
    ModalResult = 1
  end
  object BCancel: TButton
    Left = 180
    Top = 117
    Width = 75
    Height = 25
    Caption = 'Cancel'
    TabOrder = 5
    Cancel = True
    ModalResult = 2
  end
end
