// The floating host: the small tool window a floating control lives in. Its
// caption is the control's, it shows and hides with the control, and it frees
// itself once the control has docked elsewhere. Closing it hides the control.
#include "Controls_internal.h"
#include "Forms.h"

namespace {

class TFloatingDockHost : public TCustomForm {
  VAMIRE_CLASS(TFloatingDockHost, TCustomForm)
 public:
  explicit TFloatingDockHost(TComponent* AOwner) : TCustomForm(AOwner) {
    SetBorderStyle(bsSizeToolWin);
    SetDockSite(true);
    AfterConstruction();
  }

  void GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) override {
    TCustomForm::GetSiteInfo(Client, InfluenceRect, MousePos, CanDock);
    CanDock = false;  // it holds the one control it was made for
  }

  bool DoUnDock(TWinControl* NewTarget, TControl* Client) override {
    if (!TCustomForm::DoUnDock(NewTarget, Client)) return false;
    if (NewTarget) Client->SetAlign(alNone);
    return true;
  }

 protected:
  bool IsFloatingDockHost() const override { return true; }

  void DoAddDockClient(TControl* Client, const TRect& ARect) override {
    TCustomForm::DoAddDockClient(Client, ARect);
    Client->SetAlign(alClient);
    SetCaption(Client->Caption());
  }

  void DoRemoveDockClient(TControl* /*Client*/) override {
    if (DockClientCount() == 0) {
      Hide();
      Release();
    }
  }

  void DoClose(TCloseAction& Action) override {
    TCustomForm::DoClose(Action);
    if (Action != caHide) return;
    for (int i = 0; i < DockClientCount(); ++i) DockClients(i)->Hide();
  }

  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_DOCKNOTIFICATION) {
      const auto* rec = reinterpret_cast<const TDockNotifyRec*>(Message.LParam);
      if (rec && rec->ClientMsg == WM_SETTEXT)
        SetCaption(reinterpret_cast<const wchar_t*>(rec->MsgLParam));
      else if (rec && rec->ClientMsg == CM_VISIBLECHANGED)
        SetVisible(rec->MsgWParam != 0);
    } else if (Message.Msg == WM_NCLBUTTONDOWN && Message.WParam == HTCAPTION && DockClientCount() == 1 &&
               DockClients(0)->DragKind() == dkDock) {
      // The caption drags the control: over a site it docks, elsewhere the window moves there.
      DockClients(0)->BeginDrag(false);
      Message.Result = 0;
      return;
    }
    TCustomForm::Dispatch(Message);
  }
};

}  // namespace

namespace vamire_controls {

TWinControl* MakeFloatingDockHost(TControl* Client, const TRect& Bounds) {
  auto* host = new TFloatingDockHost(Application);
  host->SetCaption(Client->Caption());
  host->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
  host->SetClientWidth(Bounds.Right - Bounds.Left);
  host->SetClientHeight(Bounds.Bottom - Bounds.Top);
  // The frame grows round the client area: keep that where Bounds says.
  const TPoint origin = host->ClientOrigin();
  host->SetBounds(host->Left() + Bounds.Left - origin.X, host->Top() + Bounds.Top - origin.Y, host->Width(),
                  host->Height());
  return host;
}

bool FloatsItself(TControl* Control) { return dynamic_cast<TCustomForm*>(Control) != nullptr; }

}  // namespace vamire_controls
