object frmAddGroupItems: TfrmAddGroupItems
  Left = 0
  Top = 0
  Caption = 'Add Group Items'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  ClientHeight = 373
  ClientWidth = 356
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object pnlTopMargin: TPanel
    Left = 0
    Top = 0
    Width = 356
    Height = 5
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
  end
  object pnlLeftMargin: TPanel
    Left = 0
    Top = 5
    Width = 5
    Height = 335
    Align = alLeft
    BevelOuter = bvNone
    TabOrder = 1
  end
  object pnlRightMargin: TPanel
    Left = 351
    Top = 5
    Width = 5
    Height = 335
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 2
  end
  object lbGroupItems: TListBox
    Left = 5
    Top = 5
    Width = 346
    Height = 335
    Align = alClient
    MultiSelect = True
    Style = lbOwnerDrawVariable
    TabOrder = 3
    OnDrawItem = lbGroupItemsDrawItem
    OnMeasureItem = lbGroupItemsMeasureItem
  end
  object pnlBottom: TPanel
    Left = 0
    Top = 340
    Width = 356
    Height = 33
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 4
    object btnOk: TButton
      Left = 194
      Top = 5
      Width = 76
      Height = 23
      Anchors = [akTop, akRight]
      Caption = 'OK'
      TabOrder = 0
      Default = True
      ModalResult = 1
    end
    object btnCancel: TButton
      Left = 275
      Top = 5
      Width = 76
      Height = 23
      Anchors = [akTop, akRight]
      Caption = 'Cancel'
      TabOrder = 1
      Cancel = True
      ModalResult = 2
    end
  end
end
