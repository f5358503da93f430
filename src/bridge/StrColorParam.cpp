/*
 * Builds the record of a coloured floating text, taking the string by value and moving it in.
 */
#include "bridge/StrColorParam.h"

namespace HuntGame {

StrColorParam::StrColorParam(std::string str, engine::Color textCol, engine::Color outlineCol, TransformRef target,
                             engine::Vector3 deviation)
    : Str(std::move(str)), TextCol(textCol), OutlineCol(outlineCol), Target(target), Deviation(deviation) {}

}  // namespace HuntGame
