#pragma once

#include <QRect>

// Where each control of the window is: left and top within the window, width and height, in
// the window's own pixels (96 to the inch, before any scale). The labels that size themselves
// to their texts start here and grow from their top-left corners.
struct TControlPlaces {
    QRect Label1, Edit1, Label2, Label3, Label4, RadioGroup1, CheckBox1, Label5, Button1;
};

inline constexpr TControlPlaces kControlPlaces{
    .Label1{8, 120, 416, 23},
    .Edit1{424, 112, 33, 39},
    .Label2{13, 296, 5, 21},
    .Label3{16, 360, 5, 21},
    .Label4{16, 8, 745, 97},
    .RadioGroup1{504, 112, 185, 105},
    .CheckBox1{8, 160, 169, 49},
    .Label5{216, 232, 6, 27},
    .Button1{192, 160, 225, 41},
};
