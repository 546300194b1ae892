// The interface's single records, which live as long as it runs.
#include "shared/app_state.h"

APPSTRINGS AppStrings;
char GraphText[3][5][33];

// All zero but the Check File Times option and the graph choices.
static APPSTATE InitialState()
{
    APPSTATE state{};
    state.bCheckFileTimes = 1;
    state.bShowWells = 1;
    for (int16_t& chosen : state.graphChosen) chosen = 1;
    return state;
}

APPSTATE AppState = InitialState();
