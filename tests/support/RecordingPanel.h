// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

#include "PanelTexts.h"

namespace galop::test {

// Records every text the rules write to the betting panel, in order, as
// "Label4(j)=text", "Label6=text", "Command1(i)=text" or "Command2=race n,
// first card" (or "later card"), and keeps the latest text of every control.
class RecordingPanel final : public PanelTexts {
 public:
  void SetOddsLabel(int oddsSlot, const std::string& text) override {
    calls.push_back("Label4(" + std::to_string(oddsSlot) + ")=" + text);
    odds.at(static_cast<std::size_t>(oddsSlot)) = text;
  }
  void SetCreditLabel(const std::string& text) override {
    calls.push_back("Label6=" + text);
    credit = text;
  }
  void SetBetCaption(int betSlot, const std::string& text) override {
    calls.push_back("Command1(" + std::to_string(betSlot) + ")=" + text);
    bets.at(static_cast<std::size_t>(betSlot)) = text;
  }
  void SetStartCaption(int raceNumber, StartCaptionSpacing spacing) override {
    start = StartCaption(raceNumber, spacing);
    calls.push_back("Command2=" + start);
  }

  static std::string StartCaption(int raceNumber, StartCaptionSpacing spacing) {
    return "race " + std::to_string(raceNumber) +
           (spacing == StartCaptionSpacing::FirstCard ? ", first card" : ", later card");
  }

  void Clear() { calls.clear(); }

  std::vector<std::string> calls;
  std::array<std::string, 29> odds{};  // Label4(0..27)
  std::array<std::string, 29> bets{};  // Command1(0..28)
  std::string credit;                  // Label6
  std::string start;                   // Command2: the race and the spacing
};

}  // namespace galop::test
