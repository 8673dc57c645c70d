#include <allegro.h>

#include "shell/startup.h"

int main(int, char** argv)
{
    return catwing_main(argv[0]);
}
END_OF_MAIN()
