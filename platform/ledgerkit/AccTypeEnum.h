#pragma once
// The accounts book view passed to every accounts query.
enum AccTypeEnum { AccTypeAll = 0, AccTypeOriginal = 1, AccTypeSuspense = 2 };
