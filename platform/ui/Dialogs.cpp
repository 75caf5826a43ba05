#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/BackgroundTask.h"
#include "platform/ui/Placement.h"
#include "platform/ui/WindowRule.h"
#include "platform/ui/Status.h"

namespace tq::ui {
namespace {

QPointer<QWidget> g_parent;

// The window a box or dialog belongs to: the one set, else the modal dialog or the window the user
// works in, else the main window (no window of the program is active while the manager moves the
// focus). The manager keeps a box in front of the window it belongs to; a box of no window may
// open behind the main window or the windows of their own kept in front of it.
QWidget* owner() {
  if (g_parent) return g_parent;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* main = mainWindow();
  return main && main->isVisible() ? main : nullptr;
}

// A box takes input even where the window it belongs to is disabled for the command that asks.
template <class Box>
Box& enabled(Box& box) {
  box.setEnabled(true);
  return box;
}

QtDialogs& qtService() {
  static QtDialogs service;
  return service;
}

// A program that links the Qt dialogs shows them unless it installs a service of its own.
const bool g_qtIsDefault = (setDefaultDialogs(&qtService()), true);

QString byteText(qint64 n) {
  if (n < 1024) return QStringLiteral("%1 bytes").arg(n);
  if (n < 1024 * 1024) return QStringLiteral("%1 KB").arg(QString::number(double(n) / 1024.0, 'f', 1));
  return QStringLiteral("%1 MB").arg(QString::number(double(n) / (1024.0 * 1024.0), 'f', 1));
}

QString progressText(const BackgroundWork& work, qint64 done, qint64 total) {
  if (!work.done) return work.text;
  return work.text + QStringLiteral("\n") +
         (total > 0 ? byteText(done) + QStringLiteral(" of ") + byteText(total) : byteText(done));
}

// The window manager draws a box's title in its own, often bold, font between the title bar's
// icon and its buttons: a box no wider than a short text would show its title cut. The box is
// made at least as wide as its title needs in the bold font of the box, with room for an icon and
// three buttons as wide as the bar is high, and a little air.
void makeRoomForTitle(QMessageBox& box) {
  QFont bold = box.font();
  bold.setBold(true);
  const QFontMetrics fm(bold);
  const int bar = fm.height() + fm.height() / 2;
  const int need = fm.horizontalAdvance(box.windowTitle()) + 5 * bar;
  // On the row of the buttons, so that the box grows no taller.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount() - 1, 0, 1,
                  grid->columnCount());
}

}  // namespace

void setDialogParent(QWidget* parent) { g_parent = parent; }

std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentTitle) {
  return dialogs().choosePrinter(documentTitle);
}

// ---------------------------------------------------------------------------------------------

Answer QtDialogs::messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  QMessageBox box(owner());
  enabled(box);
  box.setWindowTitle(titleOrProgram(title));
  box.setText(text);
  switch (icon) {
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
  }
  struct B { QMessageBox::StandardButton qt; Answer a; };
  QList<B> list;
  switch (buttons) {
    case Buttons::OK: list = {{QMessageBox::Ok, Answer::OK}}; break;
    case Buttons::OKCancel: list = {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::AbortRetryIgnore:
      list = {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
      break;
    case Buttons::YesNoCancel:
      list = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
      break;
    case Buttons::YesNo: list = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::RetryCancel: list = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const B& b : list) set |= b.qt;
  box.setStandardButtons(set);
  box.setDefaultButton(list.first().qt);
  makeRoomForTitle(box);
  const int r = box.exec();
  for (const B& b : list)
    if (r == b.qt) return b.a;
  // Closing the box counts as its cancel button, or the only button.
  for (const B& b : list)
    if (b.a == Answer::Cancel) return Answer::Cancel;
  return list.size() == 1 ? list.first().a : Answer::Cancel;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  QInputDialog box(owner());
  enabled(box);
  box.setWindowTitle(titleOrProgram(title));
  box.setLabelText(prompt);
  box.setInputMode(QInputDialog::TextInput);
  box.setTextValue(defaultText);
  return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

namespace {

// Qt opens its file dialog at the least size of its layout, with column widths of its own: with a
// larger font the names, sizes and dates are cut while most of the screen's width goes unused.
// As the dialog first shows (before the window layer places it at the width it gets) and each time
// its list has read a folder, every column is made as wide as its texts, the names at least as
// wide as a name of ordinary length, and the dialog as wide as its columns then need, as far as
// the work area allows; where it does not, the names give up what they have beyond an ordinary
// name. It never narrows.
class FitDetailColumns final : public QObject {
 public:
  explicit FitDetailColumns(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    if (auto* model = dialog.findChild<QFileSystemModel*>())
      connect(model, &QFileSystemModel::directoryLoaded, this, [this] {
        if (dialog_.isVisible()) fit(true);
      });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show && !shownOnce_) {
      shownOnce_ = true;
      fit(false);
    }
    return false;
  }

 private:
  void fit(bool placed) {
    auto* view = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView* header = view->header();
    const QFontMetrics fm(view->font());
    constexpr int kOrdinaryNameChars = 32;
    const int ordinaryName = fm.averageCharWidth() * kOrdinaryNameChars + view->iconSize().width() + fm.height();
    int last = -1;
    for (int c = 0; c < header->count(); ++c)
      if (!header->isSectionHidden(c) && (last < 0 || header->visualIndex(c) > header->visualIndex(last))) last = c;
    const bool lastStretches = header->stretchLastSection();
    QList<int> wants(header->count(), 0);
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      // A stretched last column is as wide as what is left: only its texts count.
      const int now = c == last && lastStretches ? 0 : header->sectionSize(c);
      wants[c] = std::max({now, header->sectionSizeHint(c), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c)});
      if (c == 0) wants[c] = std::max(wants[c], ordinaryName);
    }
    int total = 0;
    for (int w : wants) total += w;
    // Room for the scroll bar a longer folder brings.
    if (!view->verticalScrollBar()->isVisible())
      total += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int shown = view->viewport()->width();
    int width = dialog_.width();
    if (total > shown) {
      const QRect work = workAreaOf(&dialog_);
      const int room = work.isEmpty() ? dialog_.width() + total - shown : work.width() - frameExtra(&dialog_).width();
      width = dialog_.width() + total - shown;
      if (width > room && wants[0] > ordinaryName) wants[0] = std::max(ordinaryName, wants[0] - (width - room));
      width = std::max(dialog_.width(), std::min(width, room));
    }
    // The last column takes what is left where the header stretches it.
    for (int c = 0; c < header->count(); ++c)
      if (wants[c] > 0 && !(c == last && lastStretches)) header->resizeSection(c, wants[c]);
    if (width == dialog_.width()) return;
    if (!placed) {
      dialog_.resize(width, dialog_.height());
      return;
    }
    // Placed by the window layer already: it grows about its middle through the layer, which would
    // otherwise hold it at the size it placed it at, and keeps it on the work area.
    const int grow = width - dialog_.width();
    placeWindow(&dialog_, frameRectOf(&dialog_).adjusted(-grow / 2, 0, grow - grow / 2, 0));
  }

  QFileDialog& dialog_;
  bool shownOnce_ = false;
};

QString runFileDialog(const FileDialogRequest& r, bool save) {
  QString start = r.initialDir;
  if (!r.fileName.isEmpty()) start = start.isEmpty() ? r.fileName : start + "/" + r.fileName;
  QFileDialog dialog(owner(), r.title, start);
  enabled(dialog);
  dialog.setObjectName(QStringLiteral("FileDialog"));
  // The list shows each filter's description as the caller words it; the patterns Qt reads are
  // kept out of sight, as the other platform's dialogs keep them.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(qtNameFilters(r.filter));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask their own overwrite questions.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  new FitDetailColumns(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

}  // namespace

QString QtDialogs::openFile(const FileDialogRequest& r) { return runFileDialog(r, false); }

QString QtDialogs::saveFile(const FileDialogRequest& r) { return runFileDialog(r, true); }

std::unique_ptr<QPrinter> QtDialogs::choosePrinter(const QString& documentTitle) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(documentTitle);
  QPrintDialog dialog(printer.get(), owner());
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

bool QtDialogs::waitForWork(const BackgroundWork& work) {
  if (work.finished()) return true;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    TurnEventsUntil(work.finished);
    return true;
  }
  // A short transfer shows no box; until the box shows, input waits as it did for the hourglass.
  constexpr int kShowAfterMs = 400;
  QDialog box(owner());
  box.setWindowTitle(titleOrProgram(work.title));
  box.setWindowModality(Qt::ApplicationModal);
  auto* label = new QLabel(progressText(work, 0, 0), &box);
  auto* bar = new QProgressBar(&box);
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &box);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  layout->addWidget(bar);
  layout->addWidget(cancel, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  box.setMinimumWidth(360);
  // A caller that disabled its window for the wait would disable the box with it.
  box.setEnabled(true);
  bool cancelled = false;
  const auto doCancel = [&] {
    if (cancelled) return;
    cancelled = true;
    work.cancel();
    cancel->setEnabled(false);
  };
  QObject::connect(cancel, &QPushButton::clicked, &box, doCancel);
  QObject::connect(&box, &QDialog::rejected, &box, doCancel);  // Esc or the window's close
  bool arrowShown = false;
  QElapsedTimer since;
  since.start();
  TurnEventsUntil(work.finished, [&] {
    if (!box.isVisible() && (since.elapsed() >= kShowAfterMs || cancelled)) {
      box.show();
      if (!arrowShown && QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
        arrowShown = true;
      }
    }
    if (box.isVisible()) {
      const qint64 done = work.done ? work.done() : 0, total = work.total ? work.total() : 0;
      label->setText(cancelled ? QStringLiteral("Cancelling...") : progressText(work, done, total));
      if (total > 0) {
        bar->setRange(0, 1000);
        bar->setValue(int(qMin<qint64>(1000, done * 1000 / total)));
      }
    }
    return box.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  });
  box.hide();
  if (arrowShown && QGuiApplication::overrideCursor() && isBusyPointerShown())
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
  return !cancelled;
}

// ---------------------------------------------------------------------------------------------

ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() {
  if (&dialogs() == this) setDialogs(nullptr);
}

QList<ScriptedDialogs::Shown> ScriptedDialogs::messages() const {
  QList<Shown> out;
  for (const Shown& s : log_)
    if (s.kind == Shown::Message) out << s;
  return out;
}

QStringList ScriptedDialogs::messageTexts() const {
  QStringList out;
  for (const Shown& s : log_)
    if (s.kind == Shown::Message) out << s.text;
  return out;
}

Answer ScriptedDialogs::messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  Shown s{Shown::Message, text, titleOrProgram(title), buttons, icon};
  if (onShow) onShow(s);
  if (!answers_.empty()) {
    s.answer = answers_.front();
    answers_.pop_front();
  } else {
    s.answer = defaultAnswer(buttons);
  }
  log_ << s;
  return s.answer;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  Shown s{Shown::Input, prompt, titleOrProgram(title)};
  s.fileName = defaultText;
  if (onShow) onShow(s);
  QString answer;
  if (!inputs_.empty()) {
    answer = inputs_.front();
    inputs_.pop_front();
  }
  log_ << s;
  return answer;
}

QString ScriptedDialogs::fileDialog(Shown::Kind kind, const FileDialogRequest& r) {
  Shown s{kind, r.title, r.title};
  s.filter = r.filter;
  s.fileName = r.fileName;
  s.initialDir = r.initialDir;
  if (onShow) onShow(s);
  QString answer;
  if (!files_.empty()) {
    answer = files_.front();
    files_.pop_front();
  }
  log_ << s;
  return answer;
}

QString ScriptedDialogs::openFile(const FileDialogRequest& r) { return fileDialog(Shown::Open, r); }

QString ScriptedDialogs::saveFile(const FileDialogRequest& r) { return fileDialog(Shown::Save, r); }

std::unique_ptr<QPrinter> ScriptedDialogs::choosePrinter(const QString& documentTitle) {
  Shown s{Shown::Print, documentTitle, documentTitle};
  std::optional<QString> pdf;
  if (!printers_.empty()) {
    pdf = printers_.front();
    printers_.pop_front();
  }
  s.fileName = pdf.value_or(QString());
  s.answer = pdf ? Answer::OK : Answer::Cancel;
  if (onShow) onShow(s);
  log_ << s;
  if (!pdf) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(documentTitle);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(*pdf);
  return printer;
}

bool ScriptedDialogs::waitForWork(const BackgroundWork& work) {
  Shown s{Shown::Progress, work.text, titleOrProgram(work.title)};
  if (onShow) onShow(s);
  std::optional<qint64> cancelAt;
  if (!progressCancels_.empty()) {
    cancelAt = progressCancels_.front();
    progressCancels_.pop_front();
  }
  bool cancelled = false;
  TurnEventsUntil(work.finished, [&] {
    if (cancelAt && !cancelled && (work.done ? work.done() : 0) >= *cancelAt) {
      cancelled = true;
      work.cancel();
    }
    return QEventLoop::ProcessEventsFlags(QEventLoop::AllEvents);
  });
  s.answer = cancelled ? Answer::Cancel : Answer::OK;
  log_ << s;
  return !cancelled;
}

}  // namespace tq::ui
