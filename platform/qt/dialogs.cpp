#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "platform/qt/message_text.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_frame.h"

namespace kelmora::qt {

namespace {

// Slots of buttons past count are zero-filled, so loops and indexes must stop at count, not at the
// array's size.
struct ButtonSet {
  std::array<QMessageBox::StandardButton, 3> buttons;
  int count;
};

// The buttons of each style, left to right, as VB shows them.
constexpr std::array<ButtonSet, 6> kButtonSets = {{
    {{QMessageBox::Ok}, 1},
    {{QMessageBox::Ok, QMessageBox::Cancel}, 2},
    {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, 3},
    {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, 3},
    {{QMessageBox::Yes, QMessageBox::No}, 2},
    {{QMessageBox::Retry, QMessageBox::Cancel}, 2},
}};

// No has no case of its own and comes out of the default. A new kind of button in kButtonSets
// needs a case here, or it would be reported as vbNo.
forms::VbMsgBoxResult resultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return forms::vbOK;
    case QMessageBox::Cancel: return forms::vbCancel;
    case QMessageBox::Abort: return forms::vbAbort;
    case QMessageBox::Retry: return forms::vbRetry;
    case QMessageBox::Ignore: return forms::vbIgnore;
    case QMessageBox::Yes: return forms::vbYes;
    default: return forms::vbNo;
  }
}

// The whole icon field is compared instead of single bits because VB's values overlap:
// vbExclamation (48) contains the bits of vbCritical (16) and vbQuestion (32).
QMessageBox::Icon iconOf(int32_t style) {
  switch (style & forms::kMsgBoxIconMask) {
    case forms::vbCritical: return QMessageBox::Critical;
    case forms::vbQuestion: return QMessageBox::Question;
    case forms::vbExclamation: return QMessageBox::Warning;
    case forms::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The widest line of a message box's text, in pixels.
constexpr int kMessageLineWidth = 480;

// The characters a file dialog keeps room for in its name column.
constexpr int kNameRoom = 32;

// Paths cross as the file system's bytes, not as window text.
QString pathFromBytes(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string pathToBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// "Text (*.txt)|*.txt|All (*.*)|*.*" as Qt's name filters, each the
// description and its patterns in parentheses: "Text (*.txt) (*.txt)". The
// dialog shows only the description (HideNameFilterDetails), as the system's
// does, and filters by the patterns.
QStringList nameFilters(const std::string& filter) {
  QStringList out;
  const QStringList parts = fromAnsi(filter).split('|');
  // Parts are taken in pairs, so an unpaired last part is dropped and an empty filter gives an
  // empty list. "Logs|*.log;*.txt" becomes "Logs (*.log *.txt)", since Qt separates patterns by
  // spaces.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns.trimmed() + ")";
  }
  return out;
}

// Widens a file dialog of Qt's own until its details (size, type, date)
// show whole beside a name of some length: the details fit their contents,
// the name takes the rest.
void sizeForDetails(QFileDialog& dialog) {
  auto* tree = dialog.findChild<QTreeView*>("treeView");
  if (!tree) return;  // a native dialog lays itself out
  QHeaderView* header = tree->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  const QFontMetrics metrics(tree->font());
  const QString date = QLocale().toString(QDateTime(QDate(2027, 12, 30), QTime(23, 59, 59)), QLocale::ShortFormat);
  const int gaps = 6 * metrics.averageCharWidth();
  const int room =
      metrics.horizontalAdvance(QString(kNameRoom, 'x')) + metrics.horizontalAdvance(QStringLiteral("1023.9 KiB")) +
      metrics.horizontalAdvance(QStringLiteral("plain text document")) + metrics.horizontalAdvance(date) + 4 * gaps;
  dialog.layout()->activate();
  const int beside = dialog.sizeHint().width() - tree->sizeHint().width();
  const QScreen* screen = dialog.screen();
  const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
  dialog.resize(std::min(most, std::max(dialog.sizeHint().width(), beside + room)), dialog.sizeHint().height());
}

// As the system's boxes: no minimize or maximize button, and a close box
// only where a button means the same (Escape answers it).
void frameAsSystemBox(QMessageBox& box, bool closable) {
  const WindowFrame frame{.title = true, .close = closable, .minimize = false};
  box.setWindowFlags(dialogFlags(frame));
  keepFrame(&box, frame);
}

// One of the file dialog's own questions, in a box of the system's frame.
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  frameAsSystemBox(box, buttons.testFlag(QMessageBox::Ok) || buttons.testFlag(QMessageBox::Cancel));
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString withoutCrLf(std::string_view ansi) {
  QString text = fromAnsi(ansi);
  // Pairs go first: replacing single carriage returns before them would turn each "\r\n" into two
  // line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace('\r', '\n');
  return text;
}

}  // namespace

forms::VbMsgBoxResult QtBackend::messageBox(const forms::MessageBoxRequest& request) {
  const int32_t kind = request.Buttons & forms::kMsgBoxButtonsMask;
  const ButtonSet& set = kButtonSets[static_cast<size_t>(kind < 6 ? kind : 0)];
  QMessageBox box(dialogParent());
  box.setWindowTitle(fromAnsi(request.Title));
  box.setIcon(iconOf(request.Buttons));
  for (int i = 0; i < set.count; ++i) box.addButton(set.buttons[static_cast<size_t>(i)]);
  const int defaultIndex = std::min((request.Buttons >> 8) & 0x3, set.count - 1);
  box.setDefaultButton(set.buttons[static_cast<size_t>(defaultIndex)]);
  bool closable = false;
  for (int i = 0; i < set.count; ++i)
    if (set.buttons[static_cast<size_t>(i)] == QMessageBox::Cancel || set.count == 1) {
      box.setEscapeButton(set.buttons[static_cast<size_t>(i)]);
      closable = true;
    }
  frameAsSystemBox(box, closable);
  // Lines wrap at a fixed width (less on a small screen), long paths inside
  // them too; the label is kept wide enough that Qt does not wrap them again.
  box.setText(withoutCrLf(request.Prompt));
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    const QScreen* screen = box.screen();
    const int lineWidth = std::min(kMessageLineWidth, (screen ? screen->availableGeometry().width() : 800) / 2);
    const QFontMetrics metrics = label->fontMetrics();
    const QString wrapped = wrapMessage(box.text(), metrics, lineWidth);
    int widest = 0;
    for (const QString& line : wrapped.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    box.setText(wrapped);
    label->setMinimumWidth(widest + 2);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (!clicked) return forms::closedBoxAnswer(request.Buttons);
  return resultOf(box.standardButton(clicked));
}

forms::FileDialogOutcome QtBackend::fileDialog(const forms::FileDialogRequest& request) {
  const bool save = request.Kind == forms::FileDialogKind::Save;
  const QString title = request.DialogTitle.empty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                                    : fromAnsi(request.DialogTitle);
  QFileDialog dialog(dialogParent(), title);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!save && (request.Flags & forms::cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                                           : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.Flags & forms::cdlOFNOverwritePrompt));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = nameFilters(request.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = std::clamp<int>(request.FilterIndex, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  QString ext = fromAnsi(request.DefaultExt);
  while (ext.startsWith('*') || ext.startsWith('.')) ext.remove(0, 1);
  dialog.setDefaultSuffix(ext);
  const QFileInfo given(pathFromBytes(request.FileName));
  if (!request.InitDir.empty()) dialog.setDirectory(pathFromBytes(request.InitDir));
  else if (!request.FileName.empty() && given.path() != ".") dialog.setDirectory(given.path());
  if (!request.FileName.empty()) dialog.selectFile(given.fileName());
  sizeForDetails(dialog);

  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {true, {}, request.FilterIndex};
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().first());
    const QFileInfo chosen(path);
    if ((request.Flags & forms::cdlOFNPathMustExist) && !chosen.dir().exists()) {
      ask(&dialog, QMessageBox::Warning, title, path + "\nPath does not exist.\nCheck the path and try again.",
          QMessageBox::Ok);
      continue;
    }
    if ((request.Flags & forms::cdlOFNCreatePrompt) && !chosen.exists() &&
        ask(&dialog, QMessageBox::Question, title, path + "\nThis file does not exist.\nDo you want to create it?",
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      continue;
    const auto filterIndex = static_cast<int16_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return {false, pathToBytes(path), filterIndex > 0 ? filterIndex : request.FilterIndex};
  }
}

}  // namespace kelmora::qt
