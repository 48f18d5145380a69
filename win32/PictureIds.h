#pragma once

// Resource numbers of the pictures, shared by Pictures.rc and the program;
// plain macros, as the resource compiler reads this file too.
#define BRIKON_WELL_BACKGROUND_BITMAP 200
#define BRIKON_HEADER_STRIP_BITMAP 201
#define BRIKON_LOGO_BITMAP 202
// Tile k is BRIKON_TILE_BITMAP + k.
#define BRIKON_TILE_BITMAP 210
