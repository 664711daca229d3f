/*
 * Samples a car's engine flag through a detector and checks the edge each sample returns. The
 * detector compares the flag with the one it kept from the previous sample, so the results depend
 * on the order of Sample calls and not on elapsed time. Only the test that destroys the car steps
 * the runtime.
 */
#include "vehicle/effects/EngineStateEdgeDetector.h"

#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Edge = EngineStateEdgeDetector::Edge;

// Both vectors need the same length, since every sample adds one edge and the whole lists are
// compared.
struct EngineHistory {
    std::string name;
    std::vector<bool> engine; // the car's flag at each sample
    std::vector<Edge> edges;  // what each sample gives
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const EngineHistory& c, std::ostream* out) { *out << c.name; }

class EngineStateEdgeDetectorTest : public ::testing::Test {
protected:
    EngineStateEdgeDetectorTest() {
        // The model stays out of the way, so the flag is what the test sets.
        car.SetEnabled(false);
    }

    Runtime runtime;
    VehicleController& car = CreateSceneObject("Car").AttachComponent<VehicleController>();
};

class EngineHistoryTest : public EngineStateEdgeDetectorTest, public ::testing::WithParamInterface<EngineHistory> {};

TEST_P(EngineHistoryTest, GivesOneEdgePerChangeOfTheEngine) {
    const EngineHistory& history = GetParam();
    // A new detector starts from "off", so a first sample of a running engine is already a change.
    EngineStateEdgeDetector detector;
    std::vector<Edge> edges;
    for (bool running : history.engine) {
        car.engineRunning = running;
        edges.push_back(detector.Sample(&car));
        // Checked at every sample, so a right edge with a stale remembered flag still fails.
        EXPECT_EQ(detector.engineRunning(), running);
    }
    EXPECT_EQ(edges, history.edges);
}

// In StartThenStop, the first false matches the initial "off" and gives None, true gives
// SwitchedOn, the repeated true None, false SwitchedOff, and the repeated false None.
INSTANTIATE_TEST_SUITE_P(
    Histories, EngineHistoryTest,
    ::testing::Values(
        EngineHistory{"RunningFromTheStartSwitchesOnAtOnce", {true, true, true}, {Edge::SwitchedOn, Edge::None, Edge::None}},
        EngineHistory{"OffFromTheStartGivesNothing", {false, false, false}, {Edge::None, Edge::None, Edge::None}},
        EngineHistory{"StartThenStop",
                      {false, true, true, false, false},
                      {Edge::None, Edge::SwitchedOn, Edge::None, Edge::SwitchedOff, Edge::None}},
        EngineHistory{"EveryChangeIsAnEdge",
                      {true, false, true, false},
                      {Edge::SwitchedOn, Edge::SwitchedOff, Edge::SwitchedOn, Edge::SwitchedOff}}),
    [](const ::testing::TestParamInfo<EngineHistory>& tested) { return tested.param.name; });

TEST_F(EngineStateEdgeDetectorTest, AStopAndRestartBetweenTwoSamplesIsNoEdge) {
    EngineStateEdgeDetector detector;
    car.engineRunning = true;
    ASSERT_EQ(detector.Sample(&car), Edge::SwitchedOn);
    // No sample falls between these two writes, so the detector sees true both times.
    car.engineRunning = false;
    car.engineRunning = true;
    EXPECT_EQ(detector.Sample(&car), Edge::None);
}

TEST_F(EngineStateEdgeDetectorTest, WithoutACarNothingHappensAndTheFlagIsKept) {
    EngineStateEdgeDetector detector;
    EXPECT_EQ(detector.Sample(Ref<VehicleController>()), Edge::None);

    car.engineRunning = true;
    const Ref<VehicleController> watched(&car);
    ASSERT_EQ(detector.Sample(watched), Edge::SwitchedOn);
    DestroyObject(car.Object());
    // The destruction takes effect in this step; the reference then counts as dead.
    runtime.Step(0.02f);
    ASSERT_FALSE(IsAlive(watched));
    // Losing the car is not reported as SwitchedOff: the last known state, running, is kept.
    EXPECT_EQ(detector.Sample(watched), Edge::None);
    EXPECT_TRUE(detector.engineRunning());
}

} // namespace
