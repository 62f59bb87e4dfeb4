object dxBarSubMenuEditor: TdxBarSubMenuEditor
  Left = 0
  Top = 0
  Caption = 'Corvane SubMenu Editor'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  ClientHeight = 4
  ClientWidth = 196
  PixelsPerInch = 96
  TextHeight = 13
  OnClose = FormClose
  Tag = 100
end
