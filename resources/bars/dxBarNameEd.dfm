object dxBarNameEd: TdxBarNameEd
  Left = 0
  Top = 0
  Caption = 'Add Toolbar'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  BorderIcons = []
  BorderStyle = bsDialog
  ClientHeight = 87
  ClientWidth = 266
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  object LName: TLabel
    Left = 8
    Top = 8
    Width = 250
    Height = 13
    Caption = '&Toolbar name:'
    AutoSize = False
    FocusControl = EName
  end
  object EName: TEdit
    Left = 8
    Top = 25
    Width = 250
    Height = 21
    TabOrder = 0
    OnChange = ENameChange
  end
  object BOK: TButton
    Left = 102
    Top = 54
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 1
    Default = True
    ModalResult = 1
  end
  object BCancel: TButton
    Left = 183
    Top = 54
    Width = 75
    Height = 25
    Caption = 'Cancel'
    TabOrder = 2
    Cancel = True
    ModalResult = 2
  end
end
