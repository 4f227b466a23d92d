/*
 * Passes the command line to GameMain and returns its exit code.
 */
#include "GameMain.h"

int main(int argc, char** argv) {
    return loopsnake::GameMain(argc, argv);
}
