#include "app/start.h"

int main(int argc, char** argv)
{
    return spust_tarvel(argc, argv);
}
