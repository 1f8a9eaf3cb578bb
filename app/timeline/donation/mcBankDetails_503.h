#pragma once
// The bank-details panel on the donation page: the account to transfer a donation to, filled
// in from the configuration (txtTitle, txtBank, txtIban). A tap anywhere on it hides it.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcBankDetails_503 : public engine::Clip {
  public:
    mcBankDetails_503();

    void closeHandler(engine::Event& e);

    static engine::ClassNeeds needs();
};

}  // namespace lumivara
