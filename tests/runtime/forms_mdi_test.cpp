// Multiple-document frames: a frame read from its form text makes its MDI
// client below its aligned controls, documents read from theirs live in that
// client, the active document follows the activation, and the maximised state
// is the client's.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "FormText.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "forms_test_support.h"

namespace {

// Sets no properties of its own: the MDI style, the caption and the top panel the cases check come
// from the form text read when CreateForm makes it.
class TMDIFrameForm : public TForm {
  VAMIRE_CLASS(TMDIFrameForm, TForm)
 public:
  using TForm::TForm;
};

class TMDIDocForm : public TForm {
  VAMIRE_CLASS(TMDIDocForm, TForm)
 public:
  using TForm::TForm;
  // Counted up by OnActivate; cases compare it with an earlier reading, since creating a document
  // may already have activated it.
  int Activations = 0;
  void FormActivate(TObject*) { ++Activations; }
};

// Publishes the handler under its name so that the form text can bind OnActivate to it; no code
// here assigns the event.
VAMIRE_PUBLISHED(TMDIDocForm, Handler(L"FormActivate", &TMDIDocForm::FormActivate))

class FormMDITest : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before CreateForm: reading the frame's form text has to find TPanel by its class
    // name.
    RegisterClasses({TPanel::StaticClass()});
    Frame = static_cast<TMDIFrameForm*>(Application->CreateForm(TMDIFrameForm::StaticClass()));
    ASSERT_EQ(Application->MainForm(), Frame);
    Frame->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // Null when a case has already freed the frame itself, as DocumentWithoutAFrameIsRefused does.
    if (Frame) Frame->Free();
    Application->ProcessMessages();
  }
  // Needs the frame to be there, since a document's window is made inside its MDI client. The
  // messages are pumped so that activation has settled before the caller checks it.
  TMDIDocForm* NewDocument() {
    auto* doc = static_cast<TMDIDocForm*>(Application->CreateForm(TMDIDocForm::StaticClass()));
    Application->ProcessMessages();
    return doc;
  }
  TMDIFrameForm* Frame = nullptr;
};

// The window's rectangle in Parent's client coordinates. A RECT is laid out as two POINTs, so
// mapping 2 points from the screen (null) converts both corners; a client under a 30-pixel panel
// gives top 30.
RECT WindowRectIn(HWND Wnd, HWND Parent) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(FormMDITest, FrameHasItsClientBelowItsAlignedControls) {
  EXPECT_EQ(Frame->FormStyle(), fsMDIForm);
  const HWND client = Frame->ClientHandle();
  ASSERT_NE(client, nullptr);
  // Window class names are case-insensitive, so the spelling the platform reports must not matter.
  EXPECT_EQ(_wcsicmp(WindowClassOf(client).c_str(), L"MDICLIENT"), 0);
  EXPECT_EQ(GetParent(client), Frame->Handle());
  const RECT r = WindowRectIn(client, Frame->Handle());
  EXPECT_EQ(r.top, 30) << "the client starts below the top panel";
  EXPECT_EQ(r.bottom, Frame->ClientHeight());
  EXPECT_EQ(r.right - r.left, Frame->ClientWidth());
  Frame->SetClientHeight(300);
  Application->ProcessMessages();
  // The bottom edge is measured from the top of the frame's client area, so it equals the new
  // height of 300, panel included.
  EXPECT_EQ(WindowRectIn(client, Frame->Handle()).bottom, 300) << "the client follows the frame's size";
  EXPECT_EQ(Frame->ActiveMDIChild(), nullptr);
  EXPECT_EQ(Frame->MDIChildCount(), 0);
}

TEST_F(FormMDITest, DocumentsLiveInTheClientAndTheActiveOneFollowsActivation) {
  TMDIDocForm* first = NewDocument();
  EXPECT_EQ(first->FormStyle(), fsMDIChild);
  EXPECT_EQ(first->Caption(), L"Document");
  ASSERT_TRUE(first->HandleAllocated());
  EXPECT_EQ(GetParent(first->Handle()), Frame->ClientHandle());
  EXPECT_TRUE(GetWindowLongPtrW(first->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD);
  EXPECT_TRUE(IsWindowVisible(first->Handle()));
  EXPECT_EQ(Frame->ActiveMDIChild(), first);
  TMDIDocForm* second = NewDocument();
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  EXPECT_EQ(Frame->ActiveMDIChild(), second);
  EXPECT_EQ(Frame->MDIChildren(0), second) << "the active document comes first";
  EXPECT_TRUE(second->Active());
  EXPECT_FALSE(first->Active());
  const int before = first->Activations;
  // Sent straight to the client, past the form's own methods, so the forms can learn of the change
  // only from the messages their windows get.
  SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->Handle()), 0);
  Application->ProcessMessages();
  EXPECT_EQ(Frame->ActiveMDIChild(), first);
  EXPECT_TRUE(first->Active());
  EXPECT_FALSE(second->Active());
  EXPECT_EQ(first->Activations, before + 1) << "OnActivate ran for the document";
  // Two documents make 0 and 1 the valid indexes; 2 is the first past the end.
  EXPECT_THROW(Frame->MDIChildren(2), EListError);
  first->Free();
  Application->ProcessMessages();
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  // Only the pointer's value is compared; the form is already freed and must not be dereferenced.
  EXPECT_NE(Frame->ActiveMDIChild(), first);
}

TEST_F(FormMDITest, MaximisedStateIsTheClients) {
  TMDIDocForm* doc = NewDocument();
  doc->SetWindowState(wsMaximized);
  Application->ProcessMessages();
  EXPECT_TRUE(IsZoomed(doc->Handle()));
  EXPECT_EQ(doc->WindowState(), wsMaximized);
  BOOL maximized = FALSE;
  // The client returns its active document and writes through LParam whether that one is
  // maximised.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(Frame->ClientHandle(), WM_MDIGETACTIVE, 0,
                                                reinterpret_cast<LPARAM>(&maximized))),
            doc->Handle());
  EXPECT_TRUE(maximized) << "the client knows its document is maximised";
  RECT client{};
  GetClientRect(Frame->ClientHandle(), &client);
  RECT docClient{};
  GetClientRect(doc->Handle(), &docClient);
  EXPECT_EQ(docClient.right, client.right) << "a maximised document fills the client";
  doc->SetWindowState(wsNormal);
  Application->ProcessMessages();
  EXPECT_FALSE(IsZoomed(doc->Handle()));
  EXPECT_EQ(doc->WindowState(), wsNormal);
  // Sent, not posted, and no messages are pumped after it: the form must know its new state by the
  // time the call returns.
  SendMessageW(Frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(doc->Handle()), 0);
  EXPECT_EQ(doc->WindowState(), wsMaximized) << "a maximise through the client reaches the form";
}

TEST_F(FormMDITest, DocumentWithoutAFrameIsRefused) {
  TForm* plainMain = nullptr;
  Frame->Free();
  // Keeps TearDown from freeing the frame a second time.
  Frame = nullptr;
  plainMain = static_cast<TForm*>(Application->CreateForm(TForm::StaticClass()));
  auto* doc = new TForm(nullptr);
  doc->SetFormStyle(fsMDIChild);
  // Setting the style alone is accepted; the refusal comes when the window is needed and there is
  // no MDI client to hold it. The document has no owner, so it is freed by hand afterwards.
  EXPECT_THROW(doc->HandleNeeded(), EInvalidOperation);
  doc->Free();
  plainMain->Free();
}

TEST_F(FormMDITest, FrameStyleIsWrittenBack) {
  TMemoryStream out;
  WriteComponentToStream(&out, Frame);
  // The size is passed explicitly because the binary form can hold zero bytes, which would cut a
  // string built from the pointer alone.
  const String text = FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
  EXPECT_NE(text.find(L"FormStyle = fsMDIForm"), String::npos) << UTF8Encode(text);
}

}  // namespace
