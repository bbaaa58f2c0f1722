// SPDX-License-Identifier: MIT
#include "HorseFrames.h"

namespace galop::artgen {
namespace {

// Frame 0: the front legs reach forward and up, the hind legs push off.
const std::vector<std::string_view> kFrame0 = {
    "..................................SSS........H",
    ".................................SSSSS.......HH",
    ".................................SSSSSSS....HSSHH",
    "..............................SSSSSSSFF......HSSHH",
    "...........................SSSSSSSSS.FF....HHHHSSHH",
    ".........................SSSSSSSSSSSS....HHHHHHHH.HH",
    ".......................SSSSSSSSSSSSSSS..HHHHHHHHHHHHH",
    "......................SSSSSSSSSSSSSSSSS.HHHHHHHHHHYHHH",
    "......................SSSSSSSSSSSSS..SSSS.HHHHHHHHHYHHH",
    "......................SSSSSSSSSSSS..H.SSSS.HHHH.HHHHYHH",
    ".....HHHHH......H.............SSSS.HHH..SS.MMM...HHHHYH",
    ".....HHHHHHHHHHHHHHH.HHHHHHHH.SSS.HHHHHH..HHH.....MMHHB",
    "..HHHHHHHHHHHHHHHHHHHHHHHHHHH..S.HHHHHHHHHHH.......HHHH",
    ".HHHHH..HHHHHHHHHHHHHHHHHHHH....HHHHHHHHHHH",
    ".HH.......HHHHHHHHHHHHHHHHHH..HHHHHHHHHHHHH",
    "HHH.......HHHHHHHHHHHHHHHHHH..HHHHHHHHHHHHH",
    "HH........HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..........HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..........HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "...........HHHHHHHHHHHHHHHHHHHHHHHHHH.HHHHHHHH",
    "............HHHHHHHHHHHHHHHHHHHHHHHHH.HHHHHHHHHH",
    ".............HHHHHHHHHHHHHHHHHHHHHHHH...HHHHHHHH",
    ".............HHHH..HHHHHHHHHHHHH....HHH.....HHHHH",
    "............HHHHH..HHH...............HHHHH.....HH",
    "...........HHHHH..HHHH................HHHHH....HHH",
    "...........HHHH...HHHH.................HHHHH....HH",
    "..........HHHH...HHHH...................HHHH....HHH",
    "..........HHHH...HHHH....................HHHH....HHH",
    "..........HHH....HHH.......................HH.....HH",
    "..........HH.....HHH.......................HHH",
    ".........HHH.....HH.........................HH",
    "........HHH.....HHH.........................HHH",
    ".......HHH......HH...........................HHH",
    ".......HH......HHH............................HH",
    "......HHH......HH.............................HH",
    ".....HHH......HHH",
    ".....HH.......HH",
};

// Frame 1: fully stretched, low and long.
const std::vector<std::string_view> kFrame1 = {
    "..................................SSS........H",
    ".................................SSSSS.......HH",
    ".................................SSSSSSS....HSSHH",
    "..............................SSSSSSSFF......HSSHH",
    "...........................SSSSSSSSS.FF....HHHHSSHH",
    ".........................SSSSSSSSSSSS....HHHHHHHH.HH",
    ".......................SSSSSSSSSSSSSSS..HHHHHHHHHHHHH",
    "......................SSSSSSSSSSSSSSSSS.HHHHHHHHHHYHHH",
    "......................SSSSSSSSSSSSS..SSSS.HHHHHHHHHYHHH",
    "......................SSSSSSSSSSSS..H.SSSS.HHHH.HHHHYHH",
    "................H.............SSSS.HHH..SS.MMM...HHHHYH",
    "....HHHHHHHHHHHHHHHH.HHHHHHHH.SSS.HHHHHH..HHH.....MMHHB",
    ".HHHHHHHHHHHHHHHHHHHHHHHHHHHH..S.HHHHHHHHHHH.......HHHH",
    "HHHHHHHHHHHHHHHHHHHHHHHHHHHH....HHHHHHHHHHH",
    "HH........HHHHHHHHHHHHHHHHHH..HHHHHHHHHHHHH",
    "HH........HHHHHHHHHHHHHHHHHH..HHHHHHHHHHHHH",
    "..........HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..........HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..........HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "...........HHHHHHHHHHHHHHHHHHHHHHHHHH.HHHHHHH",
    "...........HHHHHH.HHHHHHHHHHHHHHHHHHH.HHHHHHHHH",
    "..........HHHHHHH.HHHHHHHHHHHHHHHHHHH...HHHHHHHHH",
    "........HHHHHH...HHH.HHHHHHHHHHH.....HH....HHHHHHH",
    ".......HHHHHH..HHHHH...................HHH...HHHHHHH",
    ".......HHHHH..HHHHH.....................HHHH.....HHHHH",
    "......HHHH....HHHH.......................HHHHH.....HHHHHH",
    "...HHHHH.....HHHH..........................HHHHH.....HHHH",
    "..HHHHH......HHHH............................HHHH",
    ".HHH........HHHH...............................HHHH",
    ".HH........HHHH.................................HHHH",
    ".........HHHH.....................................HHH",
    "........HHHH.......................................HH",
    ".......HHH",
};

// Frame 2: all four legs gathered under the body.
const std::vector<std::string_view> kFrame2 = {
    "..................................SSS........H",
    ".................................SSSSS.......HH",
    ".................................SSSSSSS....HSSHH",
    "..............................SSSSSSSFF......HSSHH",
    "...........................SSSSSSSSS.FF....HHHHSSHH",
    ".........................SSSSSSSSSSSS....HHHHHHHH.HH",
    ".......................SSSSSSSSSSSSSSS..HHHHHHHHHHHHH",
    "......................SSSSSSSSSSSSSSSSS.HHHHHHHHHHYHHH",
    "......................SSSSSSSSSSSSS..SSSS.HHHHHHHHHYHHH",
    "......................SSSSSSSSSSSS..H.SSSS.HHHH.HHHHYHH",
    "................H.............SSSS.HHH..SS.MMM...HHHHYH",
    "........HHHHHHHHHHHH.HHHHHHHH.SSS.HHHHHH..HHH.....MMHHB",
    ".....HHHHHHHHHHHHHHHHHHHHHHHH..S.HHHHHHHHHHH.......HHHH",
    ".....HHHHHHHHHHHHHHHHHHHHHHH....HHHHHHHHHHH",
    ".....HHHHHHHHHHHHHHHHHHHHHHH..HHHHHHHHHHHHH",
    "....HHH...HHHHHHHHHHHHHHHHHH..HHHHHHHHHHHHH",
    "...HHH....HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "...HH.....HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..HHH.....HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..HH.......HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
    "..HH........HHHHHHHHHHHHHHHHHHHHHHHH.HHHH",
    "..HH.........HHHHHHHHHHHHHHHHHHHHHHH.HHHH",
    "..............HHHH.HHHHHHHHHHHHH..HH..HHHH",
    ".............HHHH..HHH............HHH.HHHH",
    ".............HHHH.HHH..............HH..HHHH",
    ".............HHH..HHH..............HHH.HHHH",
    "............HHHH.HHHH..............HHH..HHHH",
    "............HHHH.HHH...............HHHH.HHHH",
    "............HHH..HHH................HH...HHH",
    "............HHHH..HHH...............H..HHHH",
    "..............HHH..HHH................HHHH",
    "...............HHH..HHH...........H.HHHH",
    "................HH...HH..........HH.HHH",
    "................HHH..HHH........HHH",
    ".................HHH..HHH.......HH",
    "..................HHH..HHH",
    "...................HHH..HHH",
};

}  // namespace

const HorseFrame& RunningFrame(int frame) {
  static const HorseFrame* const kFrames[] = {&kFrame0, &kFrame1, &kFrame2};
  return *kFrames[frame];
}

}  // namespace galop::artgen
