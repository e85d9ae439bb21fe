// Miravel Mix: the desktop program that hosts the UI library in its main window.
#include "app_delegate.h"

int main (int argc, char* argv[])
{
    return runner::runMiravelMix (argc, argv);
}
