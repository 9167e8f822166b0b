// SPDX-License-Identifier: MIT
#pragma once
// How screen readers see the caption controls: a caption band (TPanelCaption)
// is a heading that reads its caption, and a caption group (TCaptionGroup) a
// grouping named by its caption, so "Information" and "Testa" are announced
// as the sections they head. The band's label is drawing only; the heading
// speaks for it.
//
// The controls call installCaptionAccessibility() when they are created.

void installCaptionAccessibility();
