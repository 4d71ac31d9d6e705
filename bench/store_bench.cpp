// Loading the signature folder: how the time grows with the number of signatures.

#include "bench/measure.h"
#include "plugin/app/app.h"
#include "store/signature_item.h"
#include "store/store_loader.h"
#include "tests/support/editor_test.h"
#include "tests/support/stored_signatures.h"

#include <filesystem>

namespace bench {
namespace {

class StoreLoad : public test::EditorTest {
protected:
    // theApp outlives the test, so the loaded items are removed before another test can meet them.
    ~StoreLoad() override { theApp.m_SignatureList.m_items.clear(); }

    double Load(int count)
    {
        return Fastest(3, [&](Stopwatch& watch) {
            // Each run empties the list and rebuilds the folder before the watch starts, so only
            // LoadSignatureStore is timed.
            theApp.m_SignatureList.m_items.clear();
            std::filesystem::remove_all(test::SignatureFolder(Profile()));
            std::vector<test::StoredSignature> signatures(count);
            for (int i = 0; i < count; ++i)
                signatures[i].order = i;
            test::StoreSignatures(Profile(), signatures);
            watch.Start();
            LoadSignatureStore();
            watch.Stop();
            // A failed assertion leaves only this lambda, and Fastest goes on to its next run.
            ASSERT_EQ(theApp.m_SignatureList.m_items.size(), static_cast<size_t>(count));
        });
    }
};

TEST_F(StoreLoad, TwoHundredSignaturesAgainstTwenty)
{
    const double twenty = Load(20);
    const double hundreds = Load(200);
    std::printf("# 20 signatures %.3f s, 200 signatures %.3f s\n", twenty, hundreds);
    // Ten times the signatures may take up to 12 times as long: linear growth gives 10, quadratic
    // growth would give 100.
    Report("store_load", hundreds / twenty, 12);
}

} // namespace
} // namespace bench
