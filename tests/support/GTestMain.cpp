// main() of the unit tests: GoogleTest's own, except that a run in which
// some tests were skipped and none failed ends with status 77, which ctest
// reports as a skip (SKIP_RETURN_CODE). A check that could not run, for want
// of a tool, never shows as passed.

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status != 0)
        return status;
    return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
