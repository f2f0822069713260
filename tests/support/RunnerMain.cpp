// The main of every test program: see support/TestMain.h.
#include "support/TestMain.h"

int main(int argc, char** argv)
{
    return velmora::test::runNamedSuite(argc, argv);
}
