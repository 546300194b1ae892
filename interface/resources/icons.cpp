// The icons of the frame, the About box and the three graph window classes.
#include "platform/resource_types.h"

extern const ICONRES* const IconTable[];
extern const int IconTableCount;

// Placeholder pictures until the icons are drawn.
static const char* const PlainRows[] = {
    "################", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", "################",
};
static const ICONRES QvIcon = {"QVICON", PlainRows, 16};
static const ICONRES Graph0Icon = {"GRAPH0ICON", PlainRows, 16};
static const ICONRES Graph1Icon = {"GRAPH1ICON", PlainRows, 16};
static const ICONRES Graph2Icon = {"GRAPH2ICON", PlainRows, 16};

const ICONRES* const IconTable[] = {&QvIcon, &Graph0Icon, &Graph1Icon, &Graph2Icon};
const int IconTableCount = sizeof IconTable / sizeof IconTable[0];
