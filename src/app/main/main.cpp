/*
 * Hands the arguments and standard streams to the host and returns its exit code.
 */
#include <iostream>

#include "app/Host.h"

int main(int argc, char** argv) { return hunt::app::Main(argc, argv, std::cout, std::cerr); }
