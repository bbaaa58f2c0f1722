// SPDX-License-Identifier: MIT
#include "BettingPanelLayout.h"

#include <array>

namespace galop {

namespace {

constexpr PanelColour kButtonFace{SystemColour::ButtonFace, 0, 0, 0};
constexpr PanelColour kButtonText{SystemColour::ButtonText, 0, 0, 0};
constexpr PanelColour kButtonShadow{SystemColour::ButtonShadow, 0, 0, 0};
constexpr PanelColour kMenuText{SystemColour::MenuText, 0, 0, 0};
constexpr PanelColour kBlack{SystemColour::None, 0, 0, 0};
constexpr PanelColour kWhite{SystemColour::None, 255, 255, 255};
constexpr PanelColour kYellow{SystemColour::None, 255, 255, 0};
constexpr PanelColour kRed{SystemColour::None, 255, 0, 0};
constexpr PanelColour kBlue{SystemColour::None, 0, 0, 255};
constexpr PanelColour kGreen{SystemColour::None, 0, 128, 0};
constexpr PanelColour kOlive{SystemColour::None, 192, 192, 0};

// The control arrays.
constexpr PanelStyle kBetButton{15.75, false, kButtonFace, kButtonText, PanelAlign::Centre};
constexpr PanelStyle kBetName{18, false, kButtonShadow, kYellow, PanelAlign::Centre};
constexpr PanelStyle kWinName{14.25, false, kBlack, kYellow, PanelAlign::Right};
constexpr PanelStyle kPairName{15.75, false, kBlack, kWhite, PanelAlign::Right};
constexpr PanelStyle kOdds{14.25, true, kBlack, kRed, PanelAlign::Left};

// The single controls.
constexpr PanelStyle kOddsHeading{18, true, kMenuText, kYellow, PanelAlign::Left};
constexpr PanelStyle kBetHeading{18, true, kMenuText, kRed, PanelAlign::Left};
constexpr PanelStyle kReset{14.25, true, kButtonFace, kButtonText, PanelAlign::Centre};
constexpr PanelStyle kCreditHeading{18, false, kBlue, kOlive, PanelAlign::Centre};
constexpr PanelStyle kCredit{15.75, true, kGreen, kWhite, PanelAlign::Centre};
// Start and quit carry a yellow face of their own.
constexpr PanelStyle kYellowButton{14.25, true, kYellow, kButtonText, PanelAlign::Centre};

// The controls under the names the table was drawn up with: the control
// arrays and the single controls of the form.
namespace C {
constexpr PanelControl Command1 = PanelControl::BetButton;
constexpr PanelControl Command2 = PanelControl::StartButton;
constexpr PanelControl Command3 = PanelControl::QuitButton;
constexpr PanelControl Command4 = PanelControl::ResetButton;
constexpr PanelControl Label1 = PanelControl::BetName;
constexpr PanelControl Label2 = PanelControl::WinName;
constexpr PanelControl Label3 = PanelControl::PairName;
constexpr PanelControl Label4 = PanelControl::Odds;
constexpr PanelControl Label5 = PanelControl::CreditHeading;
constexpr PanelControl Label6 = PanelControl::Credit;
constexpr PanelControl Label7 = PanelControl::BetHeading;
constexpr PanelControl Label8 = PanelControl::OddsHeading;
}  // namespace C

constexpr auto kLayout = std::to_array<PanelPlacement>({
    {C::Label8, 0, 240, 105, 1575, 630, &kOddsHeading, "ODDS"},
    {C::Label7, 0, 6855, 150, 1860, 465, &kBetHeading, "BET"},
    {C::Command4, 0, 10800, 7680, 1215, 495, &kReset, "RESET"},
    {C::Label5, 0, 10785, 8190, 1230, 555, &kCreditHeading, "CREDIT"},
    {C::Label6, 0, 10785, 8700, 1230, 510, &kCredit, ""},
    {C::Command2, 0, 915, 8220, 4140, 570, &kYellowButton, ""},
    {C::Command3, 0, 915, 9060, 4140, 570, &kYellowButton, "レースをやめる"},

    // Each bet: its name in the grid, its button, its odds, its name in the odds table.
    // win 1
    {C::Label1, 0, 6840, 675, 1200, 480, &kBetName, "1"},
    {C::Command1, 0, 6840, 1155, 1215, 495, &kBetButton, ""},
    {C::Label4, 0, 3000, 360, 855, 375, &kOdds, "1"},
    {C::Label2, 0, 1800, 360, 855, 375, &kWinName, "1..x"},
    // win 2
    {C::Label1, 1, 6840, 1755, 1200, 480, &kBetName, "2"},
    {C::Command1, 1, 6840, 2235, 1215, 495, &kBetButton, ""},
    {C::Label4, 1, 3000, 840, 855, 375, &kOdds, "1"},
    {C::Label2, 1, 1800, 840, 855, 375, &kWinName, "2..x"},
    // win 3
    {C::Label1, 2, 6840, 2835, 1200, 480, &kBetName, "3"},
    {C::Command1, 2, 6840, 3315, 1215, 495, &kBetButton, ""},
    {C::Label4, 2, 3000, 1320, 855, 375, &kOdds, "1"},
    {C::Label2, 2, 1800, 1320, 855, 375, &kWinName, "3..x"},
    // win 4
    {C::Label1, 3, 6840, 3915, 1200, 480, &kBetName, "4"},
    {C::Command1, 3, 6840, 4395, 1215, 495, &kBetButton, ""},
    {C::Label4, 3, 3000, 1800, 855, 375, &kOdds, "1"},
    {C::Label2, 3, 1800, 1800, 855, 375, &kWinName, "4..x"},
    // win 5
    {C::Label1, 4, 6840, 4995, 1200, 480, &kBetName, "5"},
    {C::Command1, 4, 6840, 5475, 1215, 495, &kBetButton, ""},
    {C::Label4, 4, 3000, 2280, 855, 375, &kOdds, "1"},
    {C::Label2, 4, 1800, 2280, 855, 375, &kWinName, "5..x"},
    // win 6
    {C::Label1, 5, 6840, 6075, 1200, 480, &kBetName, "6"},
    {C::Command1, 5, 6840, 6555, 1215, 495, &kBetButton, ""},
    {C::Label4, 5, 3000, 2760, 855, 375, &kOdds, "1"},
    {C::Label2, 5, 1800, 2760, 855, 375, &kWinName, "6..x"},
    // win 7
    {C::Label1, 6, 6840, 7155, 1200, 480, &kBetName, "7"},
    {C::Command1, 6, 6840, 7635, 1215, 495, &kBetButton, ""},
    {C::Label4, 6, 3000, 3225, 855, 375, &kOdds, "1"},
    {C::Label2, 6, 1800, 3240, 855, 375, &kWinName, "7..x"},
    // pair 1-2
    {C::Label1, 8, 8160, 675, 1200, 480, &kBetName, "1-2"},
    {C::Command1, 8, 8160, 1155, 1215, 495, &kBetButton, ""},
    {C::Label4, 7, 1080, 4020, 585, 375, &kOdds, "1"},
    {C::Label3, 0, 0, 3960, 975, 495, &kPairName, "1-2..x"},
    // pair 1-3
    {C::Label1, 9, 8160, 1755, 1200, 480, &kBetName, "1-3"},
    {C::Command1, 9, 8160, 2235, 1215, 495, &kBetButton, ""},
    {C::Label4, 8, 1080, 4560, 660, 375, &kOdds, "1"},
    {C::Label3, 1, 0, 4560, 975, 495, &kPairName, "1-3..x"},
    // pair 1-4
    {C::Label1, 10, 8160, 2835, 1200, 480, &kBetName, "1-4"},
    {C::Command1, 10, 8160, 3315, 1215, 495, &kBetButton, ""},
    {C::Label4, 9, 1080, 5220, 615, 375, &kOdds, "1"},
    {C::Label3, 2, 0, 5160, 975, 495, &kPairName, "1-4..x"},
    // pair 1-5
    {C::Label1, 11, 8160, 3915, 1200, 480, &kBetName, "1-5"},
    {C::Command1, 11, 8160, 4395, 1215, 495, &kBetButton, ""},
    {C::Label4, 10, 1140, 5820, 570, 375, &kOdds, "1"},
    {C::Label3, 3, 0, 5760, 975, 495, &kPairName, "1-5..x"},
    // pair 1-6
    {C::Label1, 12, 8160, 4995, 1200, 480, &kBetName, "1-6"},
    {C::Command1, 12, 8160, 5475, 1215, 495, &kBetButton, ""},
    {C::Label4, 11, 1095, 6435, 495, 375, &kOdds, "1"},
    {C::Label3, 4, 0, 6360, 975, 495, &kPairName, "1-6..x"},
    // pair 1-7
    {C::Label1, 13, 8160, 6075, 1200, 480, &kBetName, "1-7"},
    {C::Command1, 13, 8160, 6555, 1215, 495, &kBetButton, ""},
    {C::Label4, 12, 1110, 7020, 585, 375, &kOdds, "1"},
    {C::Label3, 5, -30, 6930, 975, 495, &kPairName, "1-7..x"},
    // pair 2-3
    {C::Label1, 14, 8160, 7155, 1200, 480, &kBetName, "2-3"},
    {C::Command1, 14, 8160, 7635, 1215, 495, &kBetButton, ""},
    {C::Label4, 13, 2745, 3990, 465, 375, &kOdds, "1"},
    {C::Label3, 6, 1680, 3960, 975, 495, &kPairName, "2-3..x"},
    // pair 2-4
    {C::Label1, 15, 8160, 8235, 1200, 480, &kBetName, "2-4"},
    {C::Command1, 15, 8160, 8715, 1215, 495, &kBetButton, ""},
    {C::Label4, 14, 2775, 4620, 495, 375, &kOdds, "1"},
    {C::Label3, 7, 1680, 4560, 975, 495, &kPairName, "2-4..x"},
    // pair 2-5
    {C::Label1, 16, 9480, 675, 1200, 480, &kBetName, "2-5"},
    {C::Command1, 16, 9480, 1155, 1215, 495, &kBetButton, ""},
    {C::Label4, 15, 2820, 5250, 480, 375, &kOdds, "1"},
    {C::Label3, 8, 1680, 5160, 975, 495, &kPairName, "2-5..x"},
    // pair 2-6
    {C::Label1, 17, 9480, 1755, 1200, 480, &kBetName, "2-6"},
    {C::Command1, 17, 9480, 2235, 1215, 495, &kBetButton, ""},
    {C::Label4, 16, 2790, 5820, 465, 375, &kOdds, "1"},
    {C::Label3, 9, 1680, 5760, 975, 495, &kPairName, "2-6..x"},
    // pair 2-7
    {C::Label1, 18, 9480, 2835, 1200, 480, &kBetName, "2-7"},
    {C::Command1, 18, 9480, 3315, 1215, 495, &kBetButton, ""},
    {C::Label4, 17, 2775, 6420, 420, 375, &kOdds, "1"},
    {C::Label3, 10, 1680, 6360, 975, 495, &kPairName, "2-7..x"},
    // pair 3-4
    {C::Label1, 19, 9480, 3915, 1200, 480, &kBetName, "3-4"},
    {C::Command1, 19, 9480, 4395, 1215, 495, &kBetButton, ""},
    {C::Label4, 18, 4290, 4080, 450, 375, &kOdds, "1"},
    {C::Label3, 11, 3120, 3990, 975, 495, &kPairName, "3-4..x"},
    // pair 3-5
    {C::Label1, 20, 9480, 4995, 1200, 480, &kBetName, "3-5"},
    {C::Command1, 20, 9480, 5475, 1215, 495, &kBetButton, ""},
    {C::Label4, 19, 4275, 4680, 450, 375, &kOdds, "1"},
    {C::Label3, 12, 3120, 4635, 975, 495, &kPairName, "3-5..x"},
    // pair 3-6
    {C::Label1, 21, 9480, 6075, 1200, 480, &kBetName, "3-6"},
    {C::Command1, 21, 9465, 6555, 1215, 495, &kBetButton, ""},
    {C::Label4, 20, 4290, 5280, 540, 375, &kOdds, "1"},
    {C::Label3, 13, 3120, 5265, 975, 495, &kPairName, "3-6..x"},
    // pair 3-7
    {C::Label1, 22, 9480, 7155, 1200, 480, &kBetName, "3-7"},
    {C::Command1, 22, 9465, 7635, 1215, 495, &kBetButton, ""},
    {C::Label4, 21, 4245, 5955, 420, 375, &kOdds, "1"},
    {C::Label3, 14, 3120, 5910, 975, 495, &kPairName, "3-7..x"},
    // pair 4-5
    {C::Label1, 23, 9480, 8235, 1200, 480, &kBetName, "4-5"},
    {C::Command1, 23, 9480, 8715, 1215, 495, &kBetButton, ""},
    {C::Label4, 22, 5730, 4095, 435, 375, &kOdds, "1"},
    {C::Label3, 15, 4650, 4035, 975, 495, &kPairName, "4-5..x"},
    // pair 4-6
    {C::Label1, 24, 10800, 675, 1200, 480, &kBetName, "4-6"},
    {C::Command1, 24, 10800, 1155, 1215, 495, &kBetButton, ""},
    {C::Label4, 23, 5730, 4665, 480, 375, &kOdds, "1"},
    {C::Label3, 16, 4650, 4635, 975, 495, &kPairName, "4-6..x"},
    // pair 4-7
    {C::Label1, 25, 10800, 1755, 1200, 480, &kBetName, "4-7"},
    {C::Command1, 25, 10800, 2235, 1215, 495, &kBetButton, ""},
    {C::Label4, 24, 5730, 5235, 510, 375, &kOdds, "1"},
    {C::Label3, 17, 4650, 5235, 975, 495, &kPairName, "4-7..x"},
    // pair 5-6
    {C::Label1, 26, 10800, 2835, 1200, 480, &kBetName, "5-6"},
    {C::Command1, 26, 10800, 3315, 1215, 495, &kBetButton, ""},
    {C::Label4, 25, 5730, 5910, 495, 375, &kOdds, "1"},
    {C::Label3, 18, 4650, 5835, 975, 495, &kPairName, "5-6..x"},
    // pair 5-7
    {C::Label1, 27, 10800, 3915, 1200, 480, &kBetName, "5-7"},
    {C::Command1, 27, 10800, 4395, 1215, 495, &kBetButton, ""},
    {C::Label4, 26, 5745, 6420, 540, 375, &kOdds, "1"},
    {C::Label3, 19, 4650, 6435, 975, 495, &kPairName, "5-7..x"},
    // pair 6-7
    {C::Label1, 28, 10800, 4995, 1200, 480, &kBetName, "6-7"},
    {C::Command1, 28, 10800, 5475, 1215, 495, &kBetButton, ""},
    {C::Label4, 27, 5745, 7005, 510, 375, &kOdds, "1"},
    {C::Label3, 20, 4635, 6945, 975, 495, &kPairName, "6-7..x"},

    // Fillers of the three empty cells at the foot of the pair grid.
    {C::Label3, 21, 1680, 6960, 975, 495, &kPairName, "--------------------"},
    {C::Label3, 22, 3240, 6390, 975, 495, &kPairName, "------------"},
    {C::Label3, 23, 3240, 6990, 975, 495, &kPairName, "----------"},
});

}  // namespace

std::span<const PanelPlacement> BettingPanelLayout() {
  return kLayout;
}

int PanelOddsSideWidth() {
  // The BET heading starts the bets' side.
  for (const PanelPlacement& p : kLayout)
    if (p.control == PanelControl::BetHeading) return p.left / kUnitsPerPixel;
  return 0;
}

}  // namespace galop
