#pragma once
// The program's start-up and shutdown: everything main() does.
int spust_tarvel(int argc, char** argv);
