// kelmora-ide: a desktop stand-in for the VB6 development environment, on
// the IDE model, with the registered add-ins loaded through their library.
//
//   kelmora-ide [--connect ProgID]... [Project.vbp]
//
// --connect connects that add-in at startup (and remembers it as connected);
// add-ins whose load behaviour says so are connected anyway. The registry is
// $KELMORA_REGISTRY, else the user's registry file.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/kelmora-ide/ide_window.h"
#include "ide/project_loader.h"
#include "platform/com/registry.h"
#include "platform/forms/backend.h"
#include "platform/forms/form_registry.h"
#include "platform/qt/qt_backend.h"

namespace {

constexpr const char* kUsage = "usage: kelmora-ide [--connect ProgID]... [Project.vbp]\n";

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kelmora IDE");
  // The add-ins' windows are laid out for the classic flat-panel look.
  QApplication::setStyle("Windows");
  std::vector<std::string> connects;
  std::string project;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--connect" && i + 1 < args.size()) {
      connects.push_back(args[++i].toStdString());
    } else if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (args[i].startsWith("--") || !project.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      project = QFile::encodeName(args[i]).toStdString();
    }
  }

  kelmora::qt::QtBackend backend;
  kelmora::forms::ScopedBackend installed(backend);
  auto vbe = kelmora::ide::createVBE();
  const kelmora::com::Registry registry = kelmora::com::defaultRegistry();
  int result = 0;
  {
    kelmora::ide_host::IdeWindow window(vbe, registry, kelmora::ide_host::makeLibraryConnector(vbe, registry));
    backend.ownerWindow(&window);
    window.show();
    if (!project.empty()) window.openProject(project);
    window.connectAddIns(connects);
    result = QApplication::exec();
  }
  // The add-ins are disconnected; drop what is left of their windows before
  // the backend goes.
  kelmora::forms::releaseAllForms();
  backend.collect();
  return result;
}
