/*
 * Prints a name and version line, then reports success.
 */
#include <cstdio>

int main(int argc, char** argv) {
    std::printf("Marrowdeep %s\n", "1.0.0");
    return 0;
}
