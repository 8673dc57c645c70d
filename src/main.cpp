#include <allegro.h>

#include "shell/startup.h"

int main(int argc, char** argv)
{
    return catwing_main(argc, argv);
}
END_OF_MAIN()
