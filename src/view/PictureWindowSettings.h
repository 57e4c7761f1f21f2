#pragma once

// Where a picture window opens, the values of the setting "Graphik_Pos".
enum class PicturePlacement {
    GraphikObenLinks = 1,  // top left corner of the screen
    GraphikAnzFrei = 2,    // where the windows stood last time
    GraphikAnzRechts = 4,  // right of the calling window
    GraphikAnzLinks = 8,   // left of it
    GraphikAnzOben = 16,   // above it
    GraphikAnzUnten = 32,  // below it
};

// The picture windows' part of the program's settings. Sizes and positions
// are outer bounds; a size of 0 means none remembered yet.
struct PictureWindowSettings
{
    bool GraphikAnzAutoGroesse = true;  // "Graphik_Autoformat": window sized to the picture
    PicturePlacement GraphikPos = PicturePlacement::GraphikObenLinks;

    int Graphik_Oben = 22;
    int Graphik_Links = 1;
    int Graphik_Hoehe = 0;
    int Graphik_Breite = 0;
    int Graphik2_Oben = 22;
    int Graphik2_Links = 300;
    int Graphik2_Hoehe = 0;
    int Graphik2_Breite = 0;
};
