/*
 * Picks a monospaced or sans-serif list of families by the VB name, and narrows the sans-serif
 * fallback when no preferred face is installed.
 */
#include "platform/qt/fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace kelmora::qt {

namespace {

bool monospaced(std::string_view name) {
  return name == "Courier New" || name == "Courier" || name == "Fixedsys" || name == "Lucida Console";
}

// Faces with the widths the layouts were made for, best first.
const QStringList& sansFaces() {
  static const QStringList faces = {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans"};
  return faces;
}

// Asks Qt which family it really resolves to. The answer is kept from the first call on, so fonts
// added later are not noticed.
bool haveNarrowFace() {
  static const bool found = [] {
    QFont probe;
    probe.setFamilies(sansFaces());
    return sansFaces().contains(QFontInfo(probe).family());
  }();
  return found;
}

}  // namespace

QFont vbFont(std::string_view name, int pointSize, bool bold) {
  QFont font;
  if (monospaced(name)) {
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
  } else {
    font.setFamilies(sansFaces());
    font.setStyleHint(QFont::SansSerif);
    if (!haveNarrowFace()) font.setStretch(QFont::Condensed);
  }
  // Qt needs a size above zero, so zero or less becomes 8 points.
  font.setPointSize(pointSize > 0 ? pointSize : 8);
  font.setBold(bold);
  return font;
}

}  // namespace kelmora::qt
