object dxBarCustomCustomizationForm: TdxBarCustomCustomizationForm
  Left = 0
  Top = 0
  Width = 374
  Height = 344
  Caption = 'Customize'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  BorderIcons = [biSystemMenu]
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object imgGroups: TImageList
  end
  object alCustomize: TActionList
    Images = imgGroups
    object aAddItem: TAction
      Category = 'Items'
      Caption = 'Add Item'
      ImageIndex = 4
    end
    object aNewToolBar: TAction
      Caption = '&New...'
    end
    object aRenameToolBar: TAction
      Caption = 'R&ename...'
    end
    object aDeleteToolBar: TAction
      Caption = '&Delete'
    end
    object aResetToolBar: TAction
      Caption = '&Reset...'
    end
    object aDeleteItem: TAction
      Caption = 'Delete Item'
      ImageIndex = 5
    end
    object aMoveUpItem: TAction
      Tag = -1
      Caption = 'Move Up'
      ImageIndex = 2
    end
    object aMoveDownItem: TAction
      Tag = 1
      Caption = 'Move Down'
      ImageIndex = 3
    end
    object aSubMenuEditor: TAction
      Caption = 'SubMenu Editor...'
    end
    object aClearItemList: TAction
      Caption = 'Clear'
    end
  end
  object BarManager1: TdxBarManager
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Pitch = fpVariable
    Categories.Strings = (
      'Categories'
      'Commands')
    Categories.ItemsVisibles = (
      2
      2)
    Categories.Visibles = (
      True
      True)
    UseSystemFont = False
    DockControlHeights = (
      0
      0
      0
      0)
    object CategoriesAdd: TdxBarButton
      Caption = 'Add...'
      Category = 0
    end
    object CategoriesInsert: TdxBarButton
      Caption = 'Insert...'
      Category = 0
      ShortCut = 45
    end
    object CategoriesRename: TdxBarButton
      Caption = 'Rename...'
      Category = 0
    end
    object CategoriesVisible: TdxBarButton
      Caption = 'Visible'
      Category = 0
      ButtonStyle = bsChecked
    end
    object CategoriesItemsVisible: TdxBarCombo
      Caption = 'Items Visible:'
      Category = 0
      Width = 100
      Items.Strings = (
        'Never'
        'InCustomizing'
        'Always')
    end
    object CategoriesDelete: TdxBarButton
      Caption = 'Delete'
      Category = 0
      ShortCut = 46
    end
    object CommandsAdd: TdxBarButton
      Caption = 'Add...'
      Category = 1
      ShortCut = 45
    end
    object CommandsDelete: TdxBarButton
      Caption = 'Delete'
      Category = 1
      ShortCut = 46
    end
    object CommandsClear: TdxBarButton
      Caption = 'Clear'
      Category = 1
    end
    object CommandsMoveUp: TdxBarButton
      Tag = -1
      Caption = 'Move Up'
      Category = 1
      ShortCut = 16422
    end
    object CommandsMoveDown: TdxBarButton
      Tag = 1
      Caption = 'Move Down'
      Category = 1
      ShortCut = 16424
    end
    object CommandsSubMenuEditor: TdxBarButton
      Caption = 'SubMenu Editor...'
      Category = 1
    end
  end
  object CategoriesPopupMenu: TdxBarPopupMenu
    ItemLinks = <
      item
        ItemName = 'CategoriesAdd'
      end
      item
        ItemName = 'CategoriesInsert'
      end
      item
        ItemName = 'CategoriesRename'
      end
      item
        BeginGroup = True
        ItemName = 'CategoriesVisible'
      end
      item
        ItemName = 'CategoriesItemsVisible'
      end
      item
        BeginGroup = True
        ItemName = 'CategoriesDelete'
      end>
  end
  object CommandsPopupMenu: TdxBarPopupMenu
    ItemLinks = <
      item
        ItemName = 'CommandsAdd'
      end
      item
        ItemName = 'CommandsDelete'
      end
      item
        ItemName = 'CommandsClear'
      end
      item
        BeginGroup = True
        ItemName = 'CommandsMoveUp'
      end
      item
        ItemName = 'CommandsMoveDown'
      end
      item
        BeginGroup = True
        ItemName = 'CommandsSubMenuEditor'
      end>
  end
end
