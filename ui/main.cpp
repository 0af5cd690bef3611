// ui/main.cpp – program entry.
#include "ui/start.h"

int main(int argc, char* argv[]) {
    return StarteZellorin(argc, argv);
}
