// Runs the command-line tool's tests in mounts of their own, so that a test
// may mount a card's kind of file system that nothing else on the machine sees.
#include "support/PrivateMounts.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    EnterPrivateMounts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
