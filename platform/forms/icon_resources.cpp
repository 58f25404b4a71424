/*
 * Draws the toolkit's icons from character art and hands them out by resource number. Each drawing
 * function turns a grid of letters and its palette into a picture, withId stamps the number on a
 * copy, and LoadResPicture keeps the results in local statics, so later requests share the same
 * pictures. An unknown number or another resource type ends in an error, not in a null picture.
 */
#include <string>

#include "platform/core/runtime_error.h"
#include "platform/forms/constants.h"
#include "platform/forms/picture.h"

namespace kelmora::forms {

namespace {

// The formatter's icon, lines of code, is the product's.
constexpr int32_t kAppIconResource = 104;

// The top byte is alpha, FF for opaque; kBlue is then red 1F, green 4F, blue BF.
constexpr uint32_t kInk = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0xFF1F4FBF;
constexpr uint32_t kLightBlue = 0xFF8FB4F0;
constexpr uint32_t kYellow = 0xFFFFD700;
constexpr uint32_t kGreen = 0xFF1E9E3A;
constexpr uint32_t kGrey = 0xFF9A9A9A;

// 101, the indexer wizard: a help balloon with a question mark.
PicturePtr indexerIcon() {
  // Scale 2 makes each letter a 2 by 2 block, so 16 by 16 letters give 32 by 32 pixels.
  return pictureFromArt(
      {
          "................",
          ".....kkkkkk.....",
          "...kkbbbbbbkk...",
          "..kbbbwwwwbbbk..",
          ".kbbbwwbbwwbbbk.",
          ".kbbbbbbbwwbbbk.",
          "kbbbbbbbwwbbbbbk",
          "kbbbbbbwwbbbbbbk",
          "kbbbbbwwbbbbbbbk",
          "kbbbbbwwbbbbbbbk",
          ".kbbbbbbbbbbbbk.",
          ".kbbbbwwbbbbbbk.",
          "..kbbbwwbbbbbk..",
          "...kkbbbbbbkk...",
          ".....kkkbkkk....",
          ".......kk.......",
      },
      {{'k', kInk}, {'b', kBlue}, {'w', kWhite}}, 2);
}

// 102, the start window and the entry editor: a page of text with a help badge.
PicturePtr entriesIcon() {
  return pictureFromArt(
      {
          "kkkkkkkkkkk.....",
          "kwwwwwwwwwkk....",
          "kwllllllwwkwk...",
          "kwwwwwwwwwkkkk..",
          "kwlllllllllwwk..",
          "kwwwwwwwwwwwwk..",
          "kwllllllllwwwk..",
          "kwwwwwwwwwwwwk..",
          "kwlllllwwyyyyy..",
          "kwwwwwwwyykkyyy.",
          "kwllllwyyyyykyyy",
          "kwwwwwwyyyykyyyy",
          "kwwwwwwyyyyyyyyy",
          "kkkkkkkyyyykyyyy",
          "........yyyyyyy.",
          ".........yyyyy..",
      },
      {{'k', kInk}, {'w', kWhite}, {'l', kLightBlue}, {'y', kYellow}}, 2);
}

// 104, the formatter: code lines at three indentation levels and an arrow.
PicturePtr formatterIcon() {
  // Here 'k' maps to grey, not to the ink colour it has in the other two drawings.
  return pictureFromArt(
      {
          "kkkkkkkkkkkkkkkk",
          "kwwwwwwwwwwwwwwk",
          "kwbbbbbbbwwwwwwk",
          "kwwwwwwwwwwwwwwk",
          "kwwwbbbbbbbbwwwk",
          "kwwwwwwwwwwwwwwk",
          "kwwwwwbbbbbbwwwk",
          "kwwwwwwwwwwwwwwk",
          "kwwwwwbbbbbwwwwk",
          "kwwwwwwwwwwwwwwk",
          "kwwwbbbbbwwwgwwk",
          "kwwwwwwwwwwwggwk",
          "kwbbbbbwgggggggk",
          "kwwwwwwwwwwwggwk",
          "kwwwwwwwwwwwgwwk",
          "kkkkkkkkkkkkkkkk",
      },
      {{'k', kGrey}, {'w', kWhite}, {'b', kBlue}, {'g', kGreen}}, 2);
}

// A PicturePtr points to a const Picture, so the number goes on a fresh copy. The argument is
// dereferenced and must not be null.
PicturePtr withId(PicturePtr picture, int32_t id) {
  auto copy = std::make_shared<Picture>(*picture);
  copy->ResourceId = id;
  return copy;
}

}  // namespace

PicturePtr LoadResPicture(int32_t id, int16_t type) {
  // The first request of this type builds all three pictures before the id is compared, so a bad
  // row in one drawing makes every icon request fail.
  if (type == vbResIcon) {
    // Drawn once; every caller shares the same picture.
    static const PicturePtr k101 = withId(indexerIcon(), 101);
    static const PicturePtr k102 = withId(entriesIcon(), 102);
    static const PicturePtr k104 = withId(formatterIcon(), 104);
    if (id == 101) return k101;
    if (id == 102) return k102;
    if (id == 104) return k104;
  }
  // Reached for another type even when the number is known, and for an unlisted icon such as 103.
  throw core::RuntimeError(326, "Resource with identifier '" + std::to_string(id) + "' not found");
}

PicturePtr AppIcon() { return LoadResPicture(kAppIconResource, vbResIcon); }

}  // namespace kelmora::forms
