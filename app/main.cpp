/*
 * Hands the command line to appMain and returns its result.
 */
#include "app/AppMain.h"

int main(int argc, char** argv) {
    return lumivara::appMain(argc, argv);
}
