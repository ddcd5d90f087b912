#pragma once
// The two lines of eras and emperors of 1331..1392, when a northern and a southern court reigned
// side by side.

namespace nurukata::model {

enum class Court {
    main,      // the main line; in 1331..1392 the northern court (北朝)
    southern,  // the southern court (南朝), 1331..1392; elsewhere the same as the main line
};

}  // namespace nurukata::model
