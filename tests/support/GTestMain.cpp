// main() of the unit tests: GoogleTest's own, except that a run in which
// every test was skipped ends with status 77, which ctest reports as a skip
// (SKIP_RETURN_CODE): a program whose checks could not run, for want of a
// tool, never shows as passed. A case skipped beside others that passed is
// named in the output (GoogleTest lists it as SKIPPED at the end), and the
// program passes on the strength of the others.

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status != 0)
        return status;
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    return run.skipped_test_count() > 0 && run.successful_test_count() == 0 ? 77 : 0;
}
