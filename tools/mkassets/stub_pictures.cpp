// Placeholder until the generator is written: succeeds without writing anything.
// The generator's own file replaces this one.
#include "mkassets.h"

int make_pictures(const BuildContext&) { return 0; }
