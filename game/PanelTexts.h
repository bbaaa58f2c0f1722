// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace galop {

// The start button names the race about to be run. The first card's caption
// and the later cards' are spaced differently; the screen writes the words.
enum class StartCaptionSpacing { FirstCard, LaterCard };

// The betting panel's texts that the rules write. The screen implements it;
// tests record the calls to check exact texts and their order. Texts are UTF-8.
class PanelTexts {
 public:
  virtual ~PanelTexts() = default;
  virtual void SetOddsLabel(int oddsSlot, const std::string& text) = 0;           // Label4(j)
  virtual void SetCreditLabel(const std::string& text) = 0;                       // Label6
  virtual void SetBetCaption(int betSlot, const std::string& text) = 0;           // Command1(i)
  virtual void SetStartCaption(int raceNumber, StartCaptionSpacing spacing) = 0;  // Command2
};

}  // namespace galop
