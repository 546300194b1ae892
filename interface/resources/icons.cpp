// The icons of the frame, the About box and the three graph window classes:
// 32 by 32 pictures, '#' black, '.' white, and r g b y c m for colours.
#include "platform/resource_types.h"

// Draws four icons as text, one character for a pixel, and publishes them through one table of
// pointers. Each picture is an array of row strings; an ICONRES joins it to a name and its size,
// and IconTable collects the records. FindIconResource walks the table up to IconTableCount and
// compares names, so an icon that is drawn but not entered in the table cannot be found. The
// pictures and records are static, private to this file, and only the table and its count are
// linked from outside.
extern const ICONRES* const IconTable[];
// Needed beside the table because other files see IconTable without a bound and cannot take its
// size. Both declarations also give the const objects external linkage, which they would not have
// by default.
extern const int IconTableCount;

// The frame: a contaminated area on the ground, leachate through the vadose
// zone and the plume it makes in the aquifer.
static const char* const QvRows[] = {
    "################################", "#cccccccccccccccccccccccccccccc#",
    "#cccccccccccccccccccccccccccccc#", "#cccccccccccccccccccccccccccccc#",
    "#cccccccccccccccccccccccccccccc#", "#cccccccccccccccccccccccccccccc#",
    "#cccccccccccccccccccccccccccccc#", "#cccccccccccccccccccccccccccccc#",
    "#cccccccccccccccccccccccccccccc#", "#ccrrrrrrcccccccccccccccccccccc#",
    "#ccrrrrrrcccccccccccccccccccccc#", "#ggrrrrrrgggggggggggggggggggggg#",
    "#ggrrrrrrgggggggggggggggggggggg#", "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#",
    "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#", "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#",
    "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#", "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#",
    "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#", "#yyymmmmyyyyyyyyyyyyyyyyyyyyyyy#",
    "#bbbbmmmmmmmmmmmmmmmmmmmbbbbbbb#", "#bbbbrrrrrmmmmmmmmmmmmmmmmbbbbb#",
    "#bbbbrrrrrrmmmmmmmmmmmmmmmbbbbb#", "#bbbbrrrrrmmmmmmmmmmmmmmmmbbbbb#",
    "#bbbbmmmmmmmmmmmmmmmmmmmbbbbbbb#", "#bbbbbmmmmmmmmmmmmmmmbbbbbbbbbb#",
    "#bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb#", "#bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb#",
    "#bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb#", "#bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb#",
    "#bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb#", "################################",
};

// The X transect: the concentration falling along X.
static const char* const Graph0Rows[] = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#....#.........................#", "#....#.........................#",
    "#....#rr.......................#", "#...##.r.......................#",
    "#....#.r.......................#", "#....#.rr......................#",
    "#....#..r......................#", "#....#..r......................#",
    "#...##..rr.....................#", "#....#...r.....................#",
    "#....#...rr....................#", "#....#....r....................#",
    "#....#....rr...................#", "#...##.....r...................#",
    "#....#.....rr..................#", "#....#......rr.................#",
    "#....#.......rr................#", "#....#........rr...............#",
    "#...##.........rr..............#", "#....#..........rr.............#",
    "#....#...........rrr...........#", "#....#.............rrrr........#",
    "#....#................rrrrrrr..#", "#....########################..#",
    "#.........#....#....#....#.....#", "#..............................#",
    "#..............................#", "################################",
};

// The Y transects: bell curves across Y, lower and wider downstream.
static const char* const Graph1Rows[] = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#....#.........................#", "#....#.........................#",
    "#....#.........................#", "#...##...........rr............#",
    "#....#...........rr............#", "#....#..........rrrr...........#",
    "#....#..........r..r...........#", "#....#..........r..r...........#",
    "#...##..........r..r...........#", "#....#.........rrbbrr..........#",
    "#....#.........rbbbbr..........#", "#....#.........bb..bb..........#",
    "#....#.........b....b..........#", "#...##........bb....bb.........#",
    "#....#........brggggrb.........#", "#....#.......bggg..gggb........#",
    "#....#.......gg......gg........#", "#....#......ggr......rgg.......#",
    "#...##....gggrr......rrggg.....#", "#....#...ggbbr........rbbgg....#",
    "#....#.gggbb.r........r.bbggg..#", "#....#gg.bb.rr........rr.bb.g..#",
    "#....#bbbbrrr..........rrrbbb..#", "#....########################..#",
    "#.........#....#....#....#.....#", "#..............................#",
    "#..............................#", "################################",
};

// The concentration contours: nested bands of the plume over the X-Y plane.
static const char* const Graph2Rows[] = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#....#.........................#", "#....#.........................#",
    "#....#.........................#", "#...##.........................#",
    "#....#.........................#", "#....#.........................#",
    "#....#.....bbbbbbbbbbbb........#", "#....#..bbbbbbbbbbbbbbbbbb.....#",
    "#...##.bgggggggbbbbbbbbbbbbb...#", "#....#.yyygggggggbbbbbbbbbbbbb.#",
    "#....#.ryyyygggggggbbbbbbbbbbb.#", "#....#.rryyygggggggbbbbbbbbbbb.#",
    "#....#.ryyyygggggggbbbbbbbbbbb.#", "#...##.yyygggggggbbbbbbbbbbbbb.#",
    "#....#.bgggggggbbbbbbbbbbbbb...#", "#....#..bbbbbbbbbbbbbbbbbb.....#",
    "#....#.....bbbbbbbbbbbb........#", "#....#.........................#",
    "#...##.........................#", "#....#.........................#",
    "#....#.........................#", "#....#.........................#",
    "#....#.........................#", "#....########################..#",
    "#.........#....#....#....#.....#", "#..............................#",
    "#..............................#", "################################",
};

// The 32 is written by hand and not counted from the rows, and a row string of the wrong length
// still compiles. After an edit, check that the picture still has 32 strings of 32 characters,
// frame included: for example, a sky row is '#', 30 times 'c' and '#'.
static const ICONRES QvIcon = {"QVICON", QvRows, 32};
// The three graph pictures share the same axes, so a change to one should be made in the others:
// the upright axis in column 5, the level axis in row 27, and ticks at rows 7, 12, 17 and 22 and
// at columns 10, 15, 20 and 25, counted from 0.
static const ICONRES Graph0Icon = {"GRAPH0ICON", Graph0Rows, 32};
// The red curve peaks at row 7, the blue at row 13 and the green at row 18; where curves cross, a
// pixel can show just one of their colours.
static const ICONRES Graph1Icon = {"GRAPH1ICON", Graph1Rows, 32};
// The bands are symmetric about row 15: the plume covers rows 10 to 20, and red, the innermost
// band, appears only at the left end of rows 14 to 16.
static const ICONRES Graph2Icon = {"GRAPH2ICON", Graph2Rows, 32};

// The order does not matter to FindIconResource, which goes by name. Names must differ in more
// than case, since the first match wins and a later one would never be reached.
const ICONRES* const IconTable[] = {&QvIcon, &Graph0Icon, &Graph1Icon, &Graph2Icon};
// Four pointers divided by the size of one give 4, and a new entry is counted without further
// change. This must stand after the definition: before it the array has no known bound and sizeof
// would not compile.
const int IconTableCount = sizeof IconTable / sizeof IconTable[0];
