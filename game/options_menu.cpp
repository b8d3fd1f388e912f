// STUB until the option menus land: the menu is left at once.
#include "game/options_menu.h"

void options_menu() {}
