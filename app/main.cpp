/*
 * Hands the command line to the engine's application and returns its exit code.
 */
#include "engine/app/Application.h"

int main(int argc, char** argv) {
    return lf::Application::Main(argc, argv);
}
