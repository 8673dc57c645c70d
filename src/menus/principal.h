// The main menu: the program's whole interactive life.
#pragma once

void principal();
