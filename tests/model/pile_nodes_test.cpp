#include "engine/model/pile_nodes.h"

#include <gtest/gtest.h>

#include "engine/cap/diagnostic_messages.h"
#include "engine/model/model_store.h"
#include "engine/pile/pile_length_check.h"

namespace zanto {
namespace {

class PileNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = NewModelStore();
    store_->work.soil.count = 2;
    store_->work.soil[1].x_top = 1.0;
    store_->work.soil[1].x_bottom = 4.0;
    store_->work.soil[2].x_top = 4.0;
    store_->work.soil[2].x_bottom = 10.0;
    store_->properties.count = 1;
    store_->properties[1].increments = 8;
    store_->properties[1].length = 8.0;
    store_->work.groups.count = 1;
    store_->work.groups[1].property = 1;
    store_->work.groups[1].x = 0.0;
    store_->work.groups[1].ground = 1.0;
    io_[ch::kReport].OpenInMemory();
    io_[ch::kRuntimeLog].OpenInMemory();
  }
  std::unique_ptr<ModelStore> store_;
  Channels io_;
  Diagnostics met_;
  PileNodes nodes_;
};

TEST_F(PileNodesTest, NodesRunFromTheHeadAndLayersGetTheirFirstAndLastNodes) {
  SetUpPileNodes(store_->work, store_->properties, 1, nodes_);
  EXPECT_EQ(nodes_.nnodes, 9);
  EXPECT_DOUBLE_EQ(nodes_.x[1], 0.0);
  EXPECT_DOUBLE_EQ(nodes_.x[9], 8.0);
  // Nodes at X = 1..3 lie in layer 1; the node on the interface (X = 4)
  // starts layer 2, which holds the rest down to the tip.
  EXPECT_EQ(nodes_.first_node[1], 2);
  EXPECT_EQ(nodes_.last_node[1], 4);
  EXPECT_EQ(nodes_.first_node[2], 5);
  EXPECT_EQ(nodes_.last_node[2], 9);
  EXPECT_DOUBLE_EQ(DepthBelowGround(nodes_, nodes_.x[3]), 1.0);
  EXPECT_EQ(CheckPileLength(*store_, nodes_, met_), RunStatus::Ok);
}

TEST_F(PileNodesTest, TipOnTheDeepestBottomPassesAndOneIncrementDeeperFails) {
  store_->properties[1].length = 10.0;
  store_->properties[1].increments = 10;
  SetUpPileNodes(store_->work, store_->properties, 1, nodes_);
  EXPECT_EQ(CheckPileLength(*store_, nodes_, met_), RunStatus::Ok);
  store_->properties[1].length = 11.0;
  store_->properties[1].increments = 11;
  store_->units = UnitLabelsFor(2);
  SetUpPileNodes(store_->work, store_->properties, 1, nodes_);
  EXPECT_EQ(CheckPileLength(*store_, nodes_, met_), RunStatus::PileBelowDeepestLayer3D);
  WriteDiagnostics(io_, store_->units, met_);
  EXPECT_EQ(io_[ch::kReport].Contents(),
            "\n\n\n     **** FATAL ERROR ****\n"
            "     THE PILE LENGTH,   0.11E+02(  M), EXTENDS BELOW THE\n"
            "     BOTTOM OF THE DEEPEST LAYER.\n");
  store_->header.analysis_type = 2;
  EXPECT_EQ(CheckPileLength(*store_, nodes_, met_), RunStatus::PileBelowDeepestLayer2D);
}

}  // namespace
}  // namespace zanto
