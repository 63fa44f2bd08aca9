#include "window/application.h"

int main(int argc, char** argv) { return dolmix::runGame(argc, argv); }
