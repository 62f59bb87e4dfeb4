object BarsDemo: TBarsDemoForm
  Left = 40
  Top = 40
  Width = 560
  Height = 360
  Caption = 'Bars demonstration'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 96
  TextHeight = 13
  object WorkPanel: TPanel
    Align = alClient
    BevelOuter = bvLowered
    Caption = 'Work area '#24037#20316#21306
    Color = clWindow
    TabOrder = 0
  end
  object Glyphs: TImageList
  end
  object LargeGlyphs: TImageList
    Height = 32
    Width = 32
  end
  object BarManager: TdxBarManager
    Categories.Strings = (
      'Default')
    Categories.ItemsVisibles = (
      2)
    Categories.Visibles = (
      True)
    ImageOptions.Images = Glyphs
    ImageOptions.LargeImages = LargeGlyphs
    PopupMenuLinks = <
      item
        Control = WorkPanel
        PopupMenu = WorkPopup
      end>
    object MainMenuBar: TdxBar
      Caption = 'Main Menu'
      DockedLeft = 0
      DockedTop = 0
      DockingStyle = dsTop
      IsMainMenu = True
      ItemLinks = <
        item
          ItemName = 'FileMenu'
        end
        item
          ItemName = 'EditMenu'
        end
        item
          ItemName = 'ViewMenu'
        end>
      Row = 0
      Visible = True
    end
    object StandardBar: TdxBar
      Caption = 'Standard'
      DockedLeft = 0
      DockedTop = 0
      DockingStyle = dsTop
      ItemLinks = <
        item
          ItemName = 'NewButton'
        end
        item
          ItemName = 'OpenButton'
        end
        item
          ItemName = 'SaveButton'
        end
        item
          BeginGroup = True
          ItemName = 'CutButton'
        end
        item
          ItemName = 'CopyButton'
        end
        item
          ItemName = 'PasteButton'
        end
        item
          BeginGroup = True
          ItemName = 'LeftButton'
        end
        item
          ItemName = 'CenterButton'
        end
        item
          ItemName = 'RightButton'
        end>
      OneOnRow = False
      Row = 1
      Visible = True
    end
    object FormatBar: TdxBar
      Caption = 'Format'
      DockedLeft = 260
      DockedTop = 0
      DockingStyle = dsTop
      ItemLinks = <
        item
          ItemName = 'FontButton'
        end
        item
          ItemName = 'ColorButton'
        end
        item
          BeginGroup = True
          ItemName = 'FindEdit'
        end
        item
          ItemName = 'ZoomCombo'
        end>
      OneOnRow = False
      Row = 1
      Visible = True
    end
    object StatusBar: TdxBar
      BorderStyle = bbsNone
      Caption = 'Status'
      DockedLeft = 0
      DockedTop = 0
      DockingStyle = dsBottom
      ItemLinks = <
        item
          ItemName = 'ReadyLabel'
        end
        item
          BeginGroup = True
          ItemName = 'LineLabel'
        end>
      Row = 0
      Visible = True
      WholeRow = True
    end
    object FileMenu: TdxBarSubItem
      Caption = #25991#20214'(&F)'
      Category = 0
      OnClick = ItemClick
      ItemLinks = <
        item
          ItemName = 'NewButton'
        end
        item
          ItemName = 'OpenButton'
        end
        item
          ItemName = 'SaveButton'
        end
        item
          BeginGroup = True
          ItemName = 'RecentMenu'
        end
        item
          BeginGroup = True
          ItemName = 'ExitButton'
        end>
    end
    object EditMenu: TdxBarSubItem
      Caption = '&Edit'
      Category = 0
      OnClick = ItemClick
      ItemLinks = <
        item
          ItemName = 'UndoButton'
        end
        item
          BeginGroup = True
          ItemName = 'CutButton'
        end
        item
          ItemName = 'CopyButton'
        end
        item
          ItemName = 'PasteButton'
        end>
    end
    object ViewMenu: TdxBarSubItem
      Caption = #35270#22270'(&V)'
      Category = 0
      OnClick = ItemClick
      ItemLinks = <
        item
          ItemName = 'AlignMenu'
        end
        item
          BeginGroup = True
          ItemName = 'RefreshButton'
        end>
    end
    object RecentMenu: TdxBarSubItem
      Caption = #26368#36817#30340#25991#20214'(&R)'
      Category = 0
      ItemLinks = <
        item
          ItemName = 'RecentList'
        end>
    end
    object RecentList: TdxBarListItem
      Caption = 'Recent files'
      Category = 0
      Items.Strings = (
        'Plan.txt'
        #25340#25509#22681#24067#23616'.cfg')
      OnClick = ItemClick
    end
    object AlignMenu: TdxBarSubItem
      Caption = #23545#40784'(&A)'
      Category = 0
      ItemLinks = <
        item
          ItemName = 'LeftButton'
        end
        item
          ItemName = 'CenterButton'
        end
        item
          ItemName = 'RightButton'
        end>
    end
    object ExitButton: TdxBarButton
      Caption = #36864#20986'(&X)'
      Category = 0
      OnClick = ItemClick
    end
    object UndoButton: TdxBarButton
      Caption = #25764#38144'(&U)'
      Category = 0
      ShortCut = 16474
      OnClick = ItemClick
    end
    object RefreshButton: TdxBarButton
      Caption = #21047#26032'(&R)'
      Category = 0
      ShortCut = 116
      OnClick = ItemClick
    end
    object NewButton: TdxBarButton
      Caption = '&New'
      Category = 0
      Hint = 'New'
      ImageIndex = 0
      OnClick = ItemClick
    end
    object OpenButton: TdxBarButton
      Caption = '&Open'
      Category = 0
      Hint = 'Open'
      ImageIndex = 1
      OnClick = ItemClick
    end
    object SaveButton: TdxBarButton
      Caption = #20445#23384'(&S)'
      Category = 0
      Hint = 'Save'
      ImageIndex = 2
      OnClick = ItemClick
    end
    object CutButton: TdxBarButton
      Caption = 'Cu&t'
      Category = 0
      ImageIndex = 3
      OnClick = ItemClick
    end
    object CopyButton: TdxBarButton
      Caption = '&Copy'
      Category = 0
      ImageIndex = 4
      OnClick = ItemClick
    end
    object PasteButton: TdxBarButton
      Caption = '&Paste'
      Category = 0
      ImageIndex = 5
      OnClick = ItemClick
    end
    object LeftButton: TdxBarButton
      ButtonStyle = bsChecked
      Caption = 'Align &Left'
      Category = 0
      GroupIndex = 1
      Down = True
      ImageIndex = 6
      OnClick = ItemClick
    end
    object CenterButton: TdxBarButton
      ButtonStyle = bsChecked
      Caption = 'Align C&enter'
      Category = 0
      GroupIndex = 1
      ImageIndex = 7
      OnClick = ItemClick
    end
    object RightButton: TdxBarButton
      ButtonStyle = bsChecked
      Caption = 'Align &Right'
      Category = 0
      GroupIndex = 1
      ImageIndex = 8
      OnClick = ItemClick
    end
    object FontButton: TdxBarLargeButton
      Caption = #23383#20307
      Category = 0
      LargeImageIndex = 0
      OnClick = ItemClick
    end
    object ColorButton: TdxBarLargeButton
      Caption = 'Color'
      Category = 0
      LargeImageIndex = 1
      OnClick = ItemClick
    end
    object FindEdit: TdxBarEdit
      Caption = 'Find'
      Category = 0
      ShowCaption = True
      Width = 70
    end
    object ZoomCombo: TdxBarCombo
      Caption = 'Zoom'
      Category = 0
      ShowCaption = True
      Text = '100%'
      Width = 60
      Items.Strings = (
        '50%'
        '100%'
        '150%'
        '200%')
      ItemIndex = 1
    end
    object ReadyLabel: TdxBarLabel
      Caption = #23601#32490' Ready'
      Category = 0
    end
    object LineLabel: TdxBarLabel
      Caption = #34892' 1, Line 1'
      Category = 0
    end
  end
  object WorkPopup: TdxBarPopupMenu
    ItemLinks = <
      item
        ItemName = 'CutButton'
      end
      item
        ItemName = 'CopyButton'
      end
      item
        ItemName = 'PasteButton'
      end
      item
        BeginGroup = True
        ItemName = 'AlignMenu'
      end>
  end
end
