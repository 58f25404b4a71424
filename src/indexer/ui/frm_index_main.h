/*
 * Declares the window that asks for one of three tasks and lays out its controls, each member
 * being a reference to a control that add creates on the form. A click on a task button reaches
 * choose, which leaves the answer in myMode and signals ThisMgr; mouse moves reach showHint.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "indexer/ui/indexer_manager.h"
#include "platform/forms/forms.h"

namespace kelmora::indexer {

// "Help ID Indexer": asks what the user wishes to do. Its buttons set myMode
// (0 a new index, 1 entries of an earlier index, 2 nothing), hide the window
// and then set bOK of ThisMgr; it has no close box.
class FrmIndex_Main : public forms::Form {
 public:
  FrmIndex_Main();

  // Set from outside before a button is clicked; this class does not delete it, so it has to
  // outlive its use here.
  IndexerManager* ThisMgr = nullptr;
  // Starts with the value of the exit button, so a window left without a choice reads as nothing
  // to do.
  int16_t myMode = 2;

  forms::Label& Label1 = add<forms::Label>({.Name = "Label1",
                                            .Left = 240,
                                            .Top = 120,
                                            .Width = 4095,
                                            .Height = 375,
                                            .Caption = "What you wish to do..?",
                                            .FontBold = true});
  forms::CommandButton& Command1 = add<forms::CommandButton>(
      {.Name = "Command1", .Left = 240, .Top = 600, .Width = 4095, .Height = 495, .Caption = "&Create a New Index"});
  forms::CommandButton& Command2 = add<forms::CommandButton>({.Name = "Command2",
                                                              .Left = 240,
                                                              .Top = 1200,
                                                              .Width = 4095,
                                                              .Height = 495,
                                                              .Caption = "&Add Entry to previously created Index"});
  forms::CommandButton& Command3 = add<forms::CommandButton>(
      {.Name = "Command3", .Left = 240, .Top = 1800, .Width = 4095, .Height = 495, .Caption = "&Nothing .. Just Exit"});
  forms::CommandButton& CmdAbt = add<forms::CommandButton>(
      {.Name = "CmdAbt", .Left = 3120, .Top = 3600, .Width = 1215, .Height = 375, .Caption = "&About..?"});
  forms::Shape& Shape1 = add<forms::Shape>({.Name = "Shape1", .Left = 240, .Top = 2400, .Width = 4095, .Height = 1095});
  // Lies inside Shape1 with a margin of 60 on all sides: 300 - 240 at the left, 2460 - 2400 at the
  // top. Move or resize the two together.
  forms::Label& lblInfo =
      add<forms::Label>({.Name = "lblInfo", .Left = 300, .Top = 2460, .Width = 3975, .Height = 975});

 private:
  void Form_Load() override;
  void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;

  void choose(int16_t mode);
  void showHint(int hint);
  void CmdAbt_Click();
};

}  // namespace kelmora::indexer
