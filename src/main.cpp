/*
 * Hands the command line to catwing_main and returns its result.
 */
#include <allegro.h>

#include "program/program.h"

int main(int argc, char** argv)
{
    return catwing_main(argc, argv);
}
END_OF_MAIN()
