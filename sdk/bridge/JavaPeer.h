#pragma once

namespace sdk::bridge {

// The Linux side of one Java object: a stand-in class derives its object state from this and
// its methods reach it through JavaClassBuilder. Shared by every JavaObject handle to it.
class JavaPeer {
public:
    virtual ~JavaPeer() = default;
};

}  // namespace sdk::bridge
