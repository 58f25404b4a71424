#pragma once

#include <QDialog>
#include <vector>

#include "apps/kelmora-ide/addin_connector.h"
#include "platform/com/registry.h"

class QTableWidget;

namespace kelmora::ide_host {

// "Add-In Manager": the registered add-ins with their descriptions; the
// user connects or disconnects each and chooses whether it loads on
// startup. OK applies the choice and remembers it in the registry's load
// behaviour.
class AddInManager : public QDialog {
 public:
  AddInManager(com::Registry registry, AddInConnector& connector, QWidget* parent = nullptr);

  // Applies the rows as they are ticked (OK does this).
  void apply();
  QTableWidget* table() const { return table_; }

 protected:
  // Space ticks the current cell's box, or the row's "Loaded" box.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  com::Registry registry_;
  AddInConnector& connector_;
  std::vector<com::AddInEntry> entries_;
  QTableWidget* table_;
};

}  // namespace kelmora::ide_host
