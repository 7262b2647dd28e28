// Camera conversions. A 60° perspective camera at the origin looking along +Z on a 1080 x 1920
// portrait screen: the screen centre is the view axis, a point one unit to the right of it at
// depth 20 lands 83.1 pixels right of the centre, and conversions run both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;

void ExpectNear(Vec3 got, Vec3 want, float tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::Reset();  // 1080 x 1920
        GameObject& obj = scene.CreateGameObject("Main Camera");
        obj.SetTag("MainCamera");
        camera = &obj.AddComponent<Camera>();
    }
    void TearDown() override { Screen::Reset(); }

    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PerspectiveWorkedCases) {
    const float t = std::tan(30.0f * kDeg2Rad);  // half the 60° field of view
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        const char* what;
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {"view axis at depth 20 is the screen centre", {0, 0, 20}, {540, 960, 20}},
        {"one unit right at depth 20", {1, 0, 20}, {540 + 540 / (20 * t * aspect), 960, 20}},
        {"one unit up at depth 20", {0, 1, 20}, {540, 960 + 960 / (20 * t), 20}},
        {"top-right corner of the view at depth 10", {10 * t * aspect, 10 * t, 10}, {1080, 1920, 10}},
        {"bottom-left corner at depth 10", {-10 * t * aspect, -10 * t, 10}, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    // 540 / (20 * tan 30° * 0.5625): the figure pointer input relies on.
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 20}).x, 623.14f, 0.01f);
    EXPECT_FLOAT_EQ(camera->aspect(), aspect);
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 1920);
}

TEST_F(CameraTest, ViewportCornersAndCentre) {
    const float t = std::tan(30.0f * kDeg2Rad), aspect = 1080.0f / 1920.0f;
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 5}), {0, 0, 5});
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 10}), {-10 * t * aspect, -10 * t, 10});
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {10 * t * aspect, 10 * t, 10});
    ExpectNear(camera->ViewportToWorldPoint({1, 0, 10}), {10 * t * aspect, -10 * t, 10});
    ExpectNear(camera->WorldToViewportPoint({0, 10 * t, 10}), {0.5f, 1, 10});
    ExpectNear(camera->ScreenToViewportPoint({270, 1440, 3}), {0.25f, 0.75f, 3});
    ExpectNear(camera->ViewportToScreenPoint({0.25f, 0.75f, 3}), {270, 1440, 3});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->transform().SetPosition({1, 2, -10});
    ExpectNear(camera->WorldToScreenPoint({1, 2, 0}), {540, 960, 10});
    ExpectNear(camera->WorldToScreenPoint({1 + 5 * 0.5625f, 7, 0}), {1080, 1920, 10}, 0.01f);
    // Depth does not change where an orthographic camera puts a point.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 30}), {1 - 2.8125f, -3, 20});
    const Ray ray = camera->ScreenPointToRay({1080, 960, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {1 + 2.8125f, 2, -10 + 0.3f});
}

TEST_F(CameraTest, TurnedAndMovedCameraFollowsItsAxes) {
    // A quarter turn about world up points the camera's forward along +X (left-handed).
    camera->transform().SetPosition({0, 0, -20});
    camera->transform().SetRotation(glm::angleAxis(90.0f * kDeg2Rad, Vec3{0, 1, 0}));
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 20}), {20, 0, -20});
    // Screen right is the camera's right: world -Z after the turn.
    const Vec3 right = camera->ScreenToWorldPoint({1080, 960, 20});
    EXPECT_NEAR(right.x, 20, kTol);
    EXPECT_LT(right.z, -20);
    const Ray ray = camera->ScreenPointToRay({540, 960, 0});
    ExpectNear(ray.direction, {1, 0, 0});
    ExpectNear(ray.origin, {0.3f, 0, -20});
}

TEST_F(CameraTest, ScreenWorldRoundTrips) {
    camera->transform().SetPosition({3, -2, -15});
    camera->transform().SetRotation(glm::angleAxis(25.0f * kDeg2Rad, glm::normalize(Vec3{1, 2, 0.5f})));
    const Vec3 points[] = {{0, 0, 1}, {1080, 1920, 50}, {17.5f, 1200, 0.5f}, {900, 33, 300}};
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        for (const Vec3& s : points) {
            const Vec3 world = camera->ScreenToWorldPoint(s);
            ExpectNear(camera->WorldToScreenPoint(world), s, 0.02f);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 0.01f);
            // Every point of the ray through a screen point maps back to that screen point.
            const Ray ray = camera->ScreenPointToRay(s);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            const Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(7));
            EXPECT_NEAR(back.x, s.x, 0.02f);
            EXPECT_NEAR(back.y, s.y, 0.02f);
        }
    }
}

TEST_F(CameraTest, PixelRectFollowsTheViewportRect) {
    camera->SetRect(Rect{0.5f, 0, 0.5f, 0.5f});
    EXPECT_EQ(camera->pixelRect(), (Rect{540, 0, 540, 960}));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 4}), {810, 480, 4});
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    Screen::SetSize(200, 100);
    EXPECT_EQ(camera->pixelWidth(), 100);
    Screen::SetSize(0, 0);  // a minimised window keeps the last size
    EXPECT_EQ(Screen::width(), 200);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), camera);
    GameObject& other = scene.CreateGameObject("Other");
    Camera& untagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &untagged);
    camera->SetEnabled(true);
    scene.DestroyImmediate(other);
    EXPECT_EQ(Camera::Main(), camera);
}

}  // namespace
}  // namespace engine
