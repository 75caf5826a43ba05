// Every file dialog of the matcher as the user sees it: the program's own Qt dialog (not a
// scripted answer), opened on a folder that holds a knowledge base, an XML export and a results
// file, and what its file-type list offers and its view lists under the filter it opens with.
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QPrinter>
#include <QPushButton>

#include "KnowledgeBaseBuilder.h"
#include "RunHarness.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/UserDatabases.h"

using namespace tq;
using namespace tq::test;

namespace {

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Runs `act` on the first modal window of type T once it is up; the watch ends with the object.
template <class T>
void whenModal(QObject* owner, std::function<void(T*)> act) {
  auto* look = new QTimer(owner);
  look->setInterval(20);
  QObject::connect(look, &QTimer::timeout, owner, [look, act] {
    if (T* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      look->stop();
      act(w);
    }
  });
  look->start();
}

// The file dialogs are the program's Qt dialogs; every other box is scripted. Each file dialog is
// pointed at a folder of the test's, read once the folder is listed, and cancelled.
class QtFileDialogs final : public ui::DialogService {
 public:
  struct Seen {
    QString title;
    QStringList filters;  // the file-type list, as it reads
    QString filter;       // the one chosen when the dialog opens
    QStringList shown;    // the files its view lists, sorted
    bool listed = false;  // the folder was read before the dialog gave up
  };

  // Each dialog is shown a new folder under `folder` that holds `files`.
  QtFileDialogs(ui::ScriptedDialogs& boxes, QString folder, QStringList files)
      : boxes_(boxes), folder_(std::move(folder)), files_(std::move(files)) {
    ui::setDialogs(this);
  }
  ~QtFileDialogs() override { ui::setDialogs(&boxes_); }

  ui::Answer messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title) override {
    return boxes_.messageBox(text, buttons, icon, title);
  }
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    return boxes_.inputBox(prompt, title, defaultText);
  }
  QString openFile(const ui::FileDialogRequest& request) override {
    watch();
    return qt_.openFile(request);
  }
  QString saveFile(const ui::FileDialogRequest& request) override {
    watch();
    return qt_.saveFile(request);
  }
  std::unique_ptr<QPrinter> choosePrinter(const QString& documentTitle) override {
    return boxes_.choosePrinter(documentTitle);
  }
  bool waitForWork(const ui::BackgroundWork& work) override { return boxes_.waitForWork(work); }

  QList<Seen> seen;

 private:
  void watch() {
    whenModal<QFileDialog>(&owner_, [this](QFileDialog* d) { read(d); });
  }

  void read(QFileDialog* d) {
    const qsizetype at = seen.size();
    seen.append(Seen());
    seen[at].title = d->windowTitle();
    if (auto* types = d->findChild<QComboBox*>("fileTypeCombo")) {
      for (int i = 0; i < types->count(); ++i) seen[at].filters << types->itemText(i);
      seen[at].filter = types->currentText();
    }
    auto* model = d->findChild<QFileSystemModel*>();
    auto* view = d->findChild<QListView*>("listView");
    if (!model || !view) {
      d->reject();
      return;
    }
    // A folder of its own: one a dialog has listed before may be listed already, with no word.
    const QString folder = folder_ + "/" + QString::number(at);
    QDir().mkpath(folder);
    for (const QString& name : files_) {
      QFile f(folder + "/" + name);
      if (!f.open(QIODevice::WriteOnly)) {
        d->reject();
        return;
      }
    }
    QObject::connect(model, &QFileSystemModel::directoryLoaded, d, [this, at, d, view, folder](const QString& path) {
      if (canonical(path) != canonical(folder)) return;
      QStringList names;
      const QModelIndex root = view->rootIndex();
      for (int r = 0; r < view->model()->rowCount(root); ++r) {
        const QModelIndex i = view->model()->index(r, 0, root);
        if (view->model()->flags(i) & Qt::ItemIsEnabled) names << i.data().toString();
      }
      names.sort();
      seen[at].shown = names;
      seen[at].listed = true;
      d->reject();
    });
    // Only a guard against a folder that is never listed.
    QTimer::singleShot(120000, d, [d] { d->reject(); });
    d->setDirectory(folder);
  }

  ui::ScriptedDialogs& boxes_;
  QString folder_;
  QStringList files_;
  ui::QtDialogs qt_;
  QObject owner_;
};

class FileDialogs : public RunHarness {
 protected:
  void SetUp() override {
    RunHarness::SetUp();
    // The widget dialog that Qt shows wherever the desktop offers none of its own.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
  }
  void TearDown() override {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    RunHarness::TearDown();
  }
};

const QString kAll = "All Files (*.*)";
const QString kKnowledgeBases = "ZYN Tessor Databases (*.zyn)";
const QString kBothFormats = "Supported Tessor Formats (*.zyn, *.xml)";
const QString kXml = "Extensible Markup Language Files (*.xml)";
const QString kAccess = "MS Access Databases (*.mdb)";
const QString kResults = "ZYN Tessor Results Database (*.tqr)";

}  // namespace

TEST_F(FileDialogs, EachFileDialogListsTheFilesOfItsFirstFilter) {
  // A results window, and a user knowledge base of instances open on the left.
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3});
  clickMatch(true);
  ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
  const QString own = app + "own.zyn";
  KnowledgeBaseBuilder b(own, kb::ObjectKind::Instance);
  const qint64 object = b.addObject("Own");
  b.addRows(object, {Node(1, 0, "trunk", "Instance", "Own")});
  b.write();
  dialogs.queueFile(own);
  matcher::OpenUserDatabase(store::LeftInsUser, nullptr);
  ASSERT_TRUE(store::PaneSlots(store::LeftInsUser).DBOpen) << dialogs.messageTexts().join(" | ").toStdString();
  dialogs.clear();

  QtFileDialogs shown(dialogs, app + "files", {"kb.zyn", "export.xml", "results.tqr"});
  QObject owner;
  matcher::MdiFrame::instance()->MenuFile_Results_Click();
  resultsWindow()->cmdSave->click();
  matcher::OpenUserDatabase(store::RightMdlUser, nullptr);
  matcher::CreateUserDatabase(store::RightMdlUser, nullptr);
  whenModal<interchange::Dialog_Import>(&owner, [](interchange::Dialog_Import* d) {
    d->cmdOpenDB->click();
    d->cmdCancel->click();
  });
  matcher::RunCommand("MenuFile_ImportInsLeft");
  interchange::ExportObjects(store::LeftInsUser, {object});

  struct Expected {
    QString title;
    QStringList filters;
    QStringList shown;
  };
  const QList<Expected> expected{
      {"Open Results", {kResults}, {"results.tqr"}},
      {"Save As...", {kResults}, {"results.tqr"}},
      {"Open Existing Mine Models Database", {kKnowledgeBases, kAccess, kAll}, {"kb.zyn"}},
      {"Create New Mine Models Database", {kKnowledgeBases, kAccess, kAll}, {"kb.zyn"}},
      {"Import From...", {kBothFormats, kKnowledgeBases, kXml, kAccess, kAll}, {"export.xml", "kb.zyn"}},
      {"Export As...", {kBothFormats, kKnowledgeBases, kXml, kAll}, {"export.xml", "kb.zyn"}},
  };
  ASSERT_EQ(shown.seen.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const auto& e = expected[i];
    const auto& s = shown.seen[i];
    SCOPED_TRACE(e.title.toStdString());
    EXPECT_EQ(s.title, e.title);
    EXPECT_EQ(s.filters, e.filters);
    EXPECT_EQ(s.filter, e.filters.first());
    EXPECT_TRUE(s.listed);
    EXPECT_EQ(s.shown, e.shown);
  }
  // Every dialog was cancelled: nothing was opened, saved or exported.
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
}
