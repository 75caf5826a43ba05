/*
 * Exercises the list of loaded windows: its order, lookup by caption, and unloading, which runs
 * the window's close handler, can be refused there, and deletes the window only later. The tests
 * hand forms made with new to UnloadForm and then flush the deferred deletes themselves, as no
 * event loop runs to do it.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>

#include "platform/ui/FormRegistry.h"

using namespace tq::ui;

namespace {

// A window whose close handler can refuse and notes whether the program was unloading it.
class Form : public QWidget {
 public:
  explicit Form(const QString& caption, QWidget* parent = nullptr) : QWidget(parent) { setWindowTitle(caption); }
  bool refuse = false;
  QList<bool> closesByProgram;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Read during the event, because the flag is set only while UnloadForm runs and is down again
    // once it returns.
    closesByProgram.append(IsUnloadingByProgram());
    if (refuse) event->ignore();
    else event->accept();
  }
};

// A null receiver means the pending deletes of all objects in this thread.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

TEST(FormRegistry, KeepsLoadOrderAndFindsByExactCaption) {
  auto* a = new Form("Results");
  auto* b = new Form("Single Match Display for Bingham");
  RegisterForm(a);
  RegisterForm(b);
  RegisterForm(a);  // keeps its place
  EXPECT_EQ(LoadedForms(), (QList<QWidget*>{a, b}));
  EXPECT_EQ(GetFormByCaption("Results"), a);
  EXPECT_EQ(GetFormByCaption("results"), nullptr);
  EXPECT_EQ(GetFormByCaption("Single Match Display"), nullptr);
  EXPECT_TRUE(IsFormOpen("Single Match Display for Bingham"));

  delete a;  // a window destroyed without an unload drops out
  EXPECT_EQ(LoadedForms(), (QList<QWidget*>{b}));
  EXPECT_FALSE(IsFormOpen("Results"));
  EXPECT_TRUE(UnloadForm(b));
  EXPECT_TRUE(LoadedForms().isEmpty());
  flushDeletes();
}

TEST(FormRegistry, UnloadRunsTheCloseHandlerAsTheProgramsAndMayBeRefused) {
  QPointer<Form> form = new Form("About Tessor");
  RegisterForm(form);
  QSignalSpy unloaded(&FormUnloads::instance(), &FormUnloads::formUnloaded);

  form->refuse = true;
  EXPECT_FALSE(form->close());
  EXPECT_FALSE(UnloadForm(form));
  EXPECT_TRUE(IsFormOpen("About Tessor"));
  EXPECT_EQ(unloaded.count(), 0);

  form->refuse = false;
  EXPECT_TRUE(UnloadForm(form));
  EXPECT_FALSE(IsUnloadingByProgram());
  // One entry per attempt: the direct close() and the first UnloadForm, both refused, then the
  // UnloadForm that went through.
  EXPECT_EQ(form->closesByProgram, (QList<bool>{false, true, true}));
  EXPECT_FALSE(IsFormOpen("About Tessor"));
  ASSERT_EQ(unloaded.count(), 1);
  EXPECT_EQ(unloaded[0][0].value<QWidget*>(), form.data());
  // Deleted later, not while its own handlers may still run.
  EXPECT_FALSE(form.isNull());
  flushDeletes();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(UnloadForm(nullptr));
}

TEST(FormRegistry, AWindowInsideTheFrameGoesWithItsSubWindow) {
  QMdiArea area;
  auto* form = new Form("Results");
  // The area wraps the form in a sub-window, which becomes its parent. Unloading must take that
  // wrapper along, or an empty frame would stay in the area.
  QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
  sub->show();
  RegisterForm(form);
  EXPECT_TRUE(UnloadForm(form));
  flushDeletes();
  EXPECT_TRUE(sub.isNull());
  EXPECT_TRUE(area.subWindowList().isEmpty());
}
