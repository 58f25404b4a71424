/*
 * Shows the registered add-ins as rows of check boxes and, on OK, brings the connections and the
 * registry in line with the ticks. The constructor reads the registry's entries once, and from
 * then on table row n stands for entry n, so the rows must not be sorted or moved. Ticking a box
 * changes only the box: nothing is connected or written before apply() walks the rows, which is
 * why Cancel has nothing to undo.
 */
#include "apps/kelmora-ide/addin_manager.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ide/extensibility.h"
#include "platform/qt/qt_text.h"

namespace kelmora::ide_host {

namespace {
constexpr int kColumnName = 0;
constexpr int kColumnLoaded = 1;
constexpr int kColumnStartup = 2;

// The item has no owner until setItem() hands it to the table. Without Qt::ItemIsEditable the cell
// never opens a text editor.
QTableWidgetItem* tick(bool on) {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  return item;
}
}  // namespace

// entries_ is read from registry_, since `registry` has been moved from by then; registry_ must
// therefore stay declared before entries_. The connector is held by reference and has to outlive
// the dialog.
AddInManager::AddInManager(com::Registry registry, AddInConnector& connector, QWidget* parent)
    : QDialog(parent), registry_(std::move(registry)), connector_(connector), entries_(registry_.addIns()) {
  setWindowTitle("Add-In Manager");
  auto* layout = new QVBoxLayout(this);
  table_ = new QTableWidget(static_cast<int>(entries_.size()), 3, this);
  table_->setHorizontalHeaderLabels({"Available Add-Ins", "Loaded", "Load on Startup"});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(kColumnName, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(kColumnLoaded, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kColumnStartup, QHeaderView::ResizeToContents);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* description = new QLabel(this);
  description->setWordWrap(true);
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const com::AddInEntry& e = entries_[static_cast<size_t>(row)];
    auto* name = new QTableWidgetItem(qt::fromAnsi(e.description.empty() ? e.progId : e.description));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    name->setToolTip(QString::fromStdString(e.progId));
    table_->setItem(row, kColumnName, name);
    // "Loaded" shows the connection as it is now, "Load on Startup" what the registry remembers;
    // the two can differ.
    table_->setItem(row, kColumnLoaded, tick(connector_.connected(e.progId)));
    table_->setItem(row, kColumnStartup, tick((e.loadBehavior & com::kAddInLoadOnStartup) != 0));
  }
  connect(table_, &QTableWidget::currentCellChanged, this, [this, description](int row) {
    // The row is -1 when the table has no current cell.
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    const com::AddInEntry& e = entries_[static_cast<size_t>(row)];
    description->setText("Description\n" + qt::fromAnsi(e.description) + "\n" + QString::fromStdString(e.progId));
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    apply();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(table_);
  layout->addWidget(description);
  layout->addWidget(buttons);
  table_->installEventFilter(this);
  // Comes after the connect above, so the first row's description is filled in at once.
  if (!entries_.empty()) table_->setCurrentCell(0, 0);
  resize(520, 320);
}

// Returning true keeps the key from the table, which would otherwise handle Space itself. With the
// current cell in column 0 or 1 the "Loaded" box flips, in column 2 the startup box.
bool AddInManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched != table_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int row = table_->currentRow();
  if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || row < 0) return false;
  const int column = table_->currentColumn() == kColumnStartup ? kColumnStartup : kColumnLoaded;
  QTableWidgetItem* box = table_->item(row, column);
  box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  return true;
}

void AddInManager::apply() {
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const com::AddInEntry& e = entries_[static_cast<size_t>(row)];
    const bool load = table_->item(row, kColumnLoaded)->checkState() == Qt::Checked;
    const bool startup = table_->item(row, kColumnStartup)->checkState() == Qt::Checked;
    // A row whose tick already matches the connection is neither connected nor disconnected again.
    if (load && !connector_.connected(e.progId)) {
      if (const std::string why = connector_.connect(e.progId, ide::kConnectAfterStartup); !why.empty())
        QMessageBox::warning(this, "Add-In Manager",
                             qt::fromAnsi("'" + e.description + "' could not be loaded.\n\n" + why));
    } else if (!load && connector_.connected(e.progId)) {
      connector_.disconnect(e.progId, ide::kDisconnectUserClosed);
    }
    // Asks for the connection again after the attempt: if connecting failed and startup is ticked,
    // only kAddInLoadOnStartup is stored.
    const uint32_t behavior =
        (connector_.connected(e.progId) ? com::kAddInConnected : 0u) | (startup ? com::kAddInLoadOnStartup : 0u);
    // Caught per row, so one failed write does not stop the rows after it.
    try {
      registry_.setAddInLoadBehavior(e.progId, behavior);
    } catch (const std::exception& error) {
      QMessageBox::warning(this, "Add-In Manager", qt::fromAnsi(error.what()));
    }
  }
}

}  // namespace kelmora::ide_host
