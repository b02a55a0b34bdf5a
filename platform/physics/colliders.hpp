#pragma once
// The collider shapes scene files name. Sizes are in the object's local space (the object's scale
// applies); a capsule's direction is 0, 1 or 2 for its local X, Y or Z axis.
#include "platform/physics/collider.hpp"

class btTriangleMesh;

namespace platform::physics {

class BoxCollider : public Collider {
public:
    Vec3 center{0};
    Vec3 size{1};

    void setCenter(const Vec3& c);
    void setSize(const Vec3& s);
    void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
    std::optional<FieldProblem> checkFields() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    Vec3 shapeCenter() const override { return center; }
};

class SphereCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;

    void setCenter(const Vec3& c);
    void setRadius(float r);
    void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
    std::optional<FieldProblem> checkFields() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    Vec3 shapeCenter() const override { return center; }
};

class CapsuleCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;   // end to end, the caps included
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z

    void setCenter(const Vec3& c);
    void setRadius(float r);
    void setHeight(float h);
    void appendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;
    std::optional<FieldProblem> checkFields() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    Vec3 shapeCenter() const override { return center; }
};

// A triangle mesh given inline: vertices, and three indices per triangle. A concave mesh only
// suits static geometry; a convex one (its hull) can be a trigger or move with a dynamic body.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    MeshCollider();
    ~MeshCollider() override;
    void setConvex(bool c);
    void appendTriangles(std::vector<float>& worldVertices, std::vector<int>& worldTriangles) const override;
    std::optional<FieldProblem> checkFields() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;

private:
    std::unique_ptr<btTriangleMesh> mesh_;  // kept alive for the concave shape
};

}  // namespace platform::physics
