"""The steps of each area: the scenario lines that drive a dialog and what the model then expects.

A step returns True when it was a refusal; a refusal is the last step of its segment.
"""
from model import (EXCHANGES, ROW_GIFT, more, ROW_PROP_KEYS, ROW_PROP_PRICES, ROW_PROPS, ROW_REVIVE,
                   ROW_SKIN_PRICES, SKIN_PRICES, STAR_COUNT_LABELS, STAR_OFFER)

MOST_STEPS = 6
# A refusal ends its segment, so most steps that would be refused are left out.
REFUSAL_CHANCE = 0.3


def skip_refusal(rng, refused):
    return refused and rng.random() > REFUSAL_CHANCE


class Segment:
    def __init__(self, wallet, header):
        self.wallet = wallet
        self.lines = list(header)
        self.refusal_at = None
        self.server_diamonds = None

    @property
    def refusal(self):
        return self.refusal_at is not None

    def add(self, *lines):
        self.lines += lines

    def mark_refusal(self):
        self.refusal_at = len(self.lines)

    def check_store(self):
        self.lines += self.wallet.store_lines()

    def without_refusal(self):
        """The lines up to the refusal, then as many frames as the refusal's lines ran."""
        kept = self.lines[:self.refusal_at]
        return kept + [f"frames {frames_of(self.lines[self.refusal_at:])}"]


def frames_of(lines):
    frames = 0
    for line in lines:
        words = line.split()
        if words[0] == "frames":
            frames += int(words[1])
        elif words[0] == "wait":
            frames += round(float(words[1]) * 60)
        elif words[0] == "tap-node":
            frames += 2
    return frames


def day_lines(wallet, sign_in_waits=False):
    """The segment's date; the red packets are exchanged and, unless the sign-in is to wait over the
    hall, it is marked taken today, so no reward dialog opens by itself."""
    day = wallet.date()
    lines = [f"date {day.isoformat()} 10:00:00", "setting bool exchangeAward true"]
    lines += [f"setting bool howto_seen_{game} true" for game in ("tiles", "stars", "blocks", "slide")]
    if not sign_in_waits:
        wallet.stamped_day = wallet.day
        lines.append(f"setting string LastDate_Login {day.year}-{day.month}-{day.day}-{day.timetuple().tm_yday - 1}")
    return lines


# --- the hub's skin dialog --------------------------------------------------------------------


def hub_segment(rng, segment):
    wallet = segment.wallet
    segment.add("frames 2", "tap-node Button_skin", "wait 0.3")
    shown = [wallet.skin_in_use]
    for _ in range(rng.randrange(1, MOST_STEPS)):
        skin = rng.randrange(1, 5)
        walk_to_skin(segment, shown, skin)
        if skin_step(rng, segment, skin):
            return
    segment.add("tap-node Button_close", "wait 0.3", f"expect text AtlasLabel_note {wallet.notes}")


def walk_to_skin(segment, shown, skin):
    while shown[0] != skin:
        segment.add("tap-node Button_right" if skin > shown[0] else "tap-node Button_left")
        shown[0] += 1 if skin > shown[0] else -1


def skin_step(rng, segment, skin):
    wallet = segment.wallet
    if skin not in wallet.skins:
        if skip_refusal(rng, wallet.notes < SKIN_PRICES[skin - 1]):
            return False
        return buy_skin(segment, skin)
    if skin != wallet.skin_in_use and rng.random() < 0.7:
        segment.add("tap-node Button_use", "frames 2")
        wallet.skin_in_use = skin
    segment.add("expect hidden Button_get", "expect " + ("visible" if skin == wallet.skin_in_use else "hidden") +
                " Image_using")
    segment.check_store()
    return False


def buy_skin(segment, skin):
    wallet = segment.wallet
    price = SKIN_PRICES[skin - 1]
    refused = wallet.notes < price
    if refused:
        segment.mark_refusal()
    segment.add("tap-node Button_get", "frames 2")
    if refused:
        segment.add("expect exists TipPicture", "expect visible Button_get")
    else:
        wallet.notes -= price
        wallet.skins.add(skin)
        segment.add("expect hidden Button_get", "expect missing TipPicture")
    segment.add(f"expect text AtlasLabel_note {wallet.notes}")
    segment.check_store()
    return refused


# --- the shop's exchange page -----------------------------------------------------------------


def shop_segment(rng, segment):
    wallet = segment.wallet
    segment.server_diamonds = wallet.diamonds
    segment.add("realtime on", "frames 2", "login ok user=1001 type=1 host=127.0.0.1 port=HALL_PORT",
                f"wait-until 5 text AtlasLabel_coin {wallet.diamonds}", "tap-node Button_add_note",
                "wait-until 2 visible Image_bg_2")
    for _ in range(rng.randrange(1, MOST_STEPS)):
        row = rng.randrange(len(EXCHANGES))
        if skip_refusal(rng, wallet.diamonds < EXCHANGES[row][0]):
            continue
        if exchange(segment, row):
            return
    segment.add("tap-node Button_close", "wait 0.3", f"expect text AtlasLabel_note {wallet.notes}",
                f"expect text AtlasLabel_coin {wallet.diamonds}")


def exchange(segment, row):
    wallet = segment.wallet
    diamonds, notes = EXCHANGES[row]
    refused = wallet.diamonds < diamonds
    if refused:
        segment.mark_refusal()
    segment.add(f"tap-node Button_change_{row + 1}")
    if refused:
        segment.add("expect exists GameToast", "wait 1")
    else:
        wallet.diamonds -= diamonds
        wallet.notes = more(wallet.notes, notes)
        segment.add(f"wait-until 5 setting system_prop_1 {wallet.notes}",
                    f"wait-until 5 text AtlasLabel_coin {wallet.diamonds}")
    segment.add(f"expect text AtlasLabel_note {wallet.notes}", f"expect text AtlasLabel_coin {wallet.diamonds}")
    segment.check_store()
    return refused


# --- the row game: its hall's gift and skins, the props, the gift and the revive in the game ----


def rows_segment(rng, segment):
    wallet = segment.wallet
    segment.add("frames 3", "tap-node Button_game_4", "frames 3")
    wallet.enter_row_hall()
    segment.add(f"expect text Text_1 {wallet.jewels}")
    segment.check_store()
    hall_steps = [row_gift_in_hall, row_skin]
    for _ in range(rng.randrange(0, 3)):
        if rng.choice(hall_steps)(rng, segment):
            return
    segment.add("tap-node start", "wait 3")
    game = RowGame(segment)
    for _ in range(rng.randrange(1, MOST_STEPS)):
        if game.step(rng):
            return
    segment.add("key back", "frames 3", f"expect text Text_1 {wallet.jewels}")


def take_gift(rng, segment, open_lines, label_lines):
    wallet = segment.wallet
    refused = wallet.gift_taken
    if skip_refusal(rng, refused):
        return False
    if refused:
        segment.mark_refusal()
    segment.add(*open_lines, "tap-node lingqu", "frames 2")
    if refused:
        segment.add("expect visible lingqu_text", "wait 1")
    else:
        wallet.gift_taken = True
        wallet.jewels = more(wallet.jewels, ROW_GIFT)
        segment.add("expect hidden Panel_lingqu")
    segment.add(*label_lines())
    segment.check_store()
    return refused


def row_gift_in_hall(rng, segment):
    return take_gift(rng, segment, ["tap-node get", "frames 2"],
                     lambda: [f"expect text Text_1 {segment.wallet.jewels}"])


def row_skin(rng, segment):
    wallet = segment.wallet
    skin = rng.randrange(1, 4)
    refused = skin not in wallet.row_skins and wallet.jewels < ROW_SKIN_PRICES[skin]
    if skip_refusal(rng, refused):
        return False
    segment.add("tap-node pifu", "frames 2")
    if refused:
        segment.mark_refusal()
    segment.add(f"tap-node pifu_{skin + 1}", "frames 10")
    if refused:
        segment.add("expect visible tips")
    elif skin in wallet.row_skins:
        wallet.row_skin_in_use = skin
    else:
        wallet.jewels -= ROW_SKIN_PRICES[skin]
        wallet.row_skins.add(skin)
    segment.add(f"expect text Text_1 {wallet.jewels}")
    segment.check_store()
    if not refused:
        segment.add("tap-node pifu_back", "frames 2")
    return refused


class RowGame:
    def __init__(self, segment):
        self.segment = segment
        self.revives = 2
        # A revive clears rows and a hammer may take the last blocks; a flash on an empty board is
        # ignored, so after either the flash is not used (it may still be bought).
        self.board_may_be_empty = False

    def step(self, rng):
        steps = [self.use_prop, self.use_prop, self.gift]
        if self.revives > 0:
            steps.append(self.revive)
        return rng.choice(steps)(rng)

    def labels(self):
        wallet = self.segment.wallet
        lines = [f"wait-until 10 text jewel {wallet.jewels}"]
        for index, count in enumerate(wallet.row_props, 1):
            if count > 0:
                lines += [f"expect text prop{index}_num {count}", f"expect hidden prop{index}_add"]
            else:
                lines += [f"expect hidden prop{index}_num", f"expect visible prop{index}_add"]
        return lines

    def use_prop(self, rng):
        wallet = self.segment.wallet
        prop = rng.randrange(len(ROW_PROPS))
        if wallet.row_props[prop] == 0:
            return self.buy_prop(rng, prop)
        if prop == 0 and self.board_may_be_empty:
            return False
        self.board_may_be_empty |= prop == 2
        wallet.row_props[prop] -= 1
        self.segment.add(f"tap-node prop_{prop + 1}", "frames 2", *self.labels())
        self.segment.check_store()
        # Until the board rests: a prop pressed during a settle is ignored, and a hammer's clear
        # can set off a long one.
        self.segment.add("wait 10")
        return False

    def buy_prop(self, rng, prop):
        wallet = self.segment.wallet
        panel = ROW_PROPS[prop]
        closes = rng.random() < 0.2
        refused = closes or wallet.jewels < ROW_PROP_PRICES[prop]
        if skip_refusal(rng, refused):
            return False
        self.segment.add(f"tap-node prop_{prop + 1}", "frames 20")
        if refused:
            self.segment.mark_refusal()
        self.segment.add(f"tap-node {panel}_{'close' if closes else 'use'}", "frames 2")
        if not refused:
            wallet.jewels -= ROW_PROP_PRICES[prop]
            wallet.row_props[prop] = more(wallet.row_props[prop], 3)
            self.segment.add("expect missing turkeyPopupLayer")
        elif not closes:
            self.segment.add(f"expect visible {panel}_text", "wait 1")
        self.segment.add(*self.labels())
        self.segment.check_store()
        return refused

    def gift(self, rng):
        return take_gift(rng, self.segment, ["tap-node get_jewel", "frames 2"], self.labels)

    def revive(self, rng):
        wallet = self.segment.wallet
        refused = wallet.jewels < ROW_REVIVE
        if skip_refusal(rng, refused):
            return False
        self.segment.add("autoplay on", "wait-until 900 visible revive_use", "autoplay off", "frames 10")
        if refused:
            self.segment.mark_refusal()
        self.segment.add("tap-node revive_use", "frames 2")
        if refused:
            self.segment.add("expect visible revive_text", "wait 1")
        else:
            wallet.jewels -= ROW_REVIVE
            self.revives -= 1
            self.board_may_be_empty = True
            self.segment.add("expect missing turkeyPopupLayer")
        self.segment.add(*self.labels())
        self.segment.check_store()
        if not refused:
            self.segment.add("wait 5")
        return refused


# --- the star game's props and their offer ---------------------------------------------------


STAR_BUTTONS = ["Button_boom", "Button_trans", "Button_stick"]


def stars_segment(rng, segment):
    segment.add("frames 2", "tap-node Button_game_2", "frames 2", "tap-node Button_start", "wait 1",
                "expect scene StarGameLayer", *star_labels(segment.wallet))
    for _ in range(rng.randrange(1, MOST_STEPS)):
        if star_prop(rng, segment, rng.randrange(len(STAR_BUTTONS))):
            return


def star_labels(wallet):
    return [f"expect text {label} {count}" for label, count in zip(STAR_COUNT_LABELS, wallet.star_props)]


def star_prop(rng, segment, prop):
    wallet = segment.wallet
    if wallet.star_props[prop] == 0:
        return star_offer(rng, segment, prop)
    wallet.star_props[prop] -= 1
    segment.add(f"tap-node {STAR_BUTTONS[prop]}", "frames 2", *star_labels(wallet))
    segment.check_store()
    if prop == 0:
        segment.add("tap 400 400", "wait 1")
    elif prop == 1:
        recolour(rng, segment)
    else:
        segment.add("wait 1")
    return False


def recolour(rng, segment):
    wallet = segment.wallet
    segment.add("tap 27 132", "frames 2", "expect visible StarColorMenu")
    if rng.random() < 0.5:
        wallet.star_props[1] = more(wallet.star_props[1], 1)
        segment.add("tap-node StarColorBack", "frames 2")
    else:
        segment.add(f"tap-node StarColor_{rng.randrange(1, 6)}", "frames 2")
    segment.add("expect missing StarColorMenu", *star_labels(wallet), "wait 1")
    segment.check_store()


def star_offer(rng, segment, prop):
    wallet = segment.wallet
    refused = rng.random() < REFUSAL_CHANCE
    segment.add(f"tap-node {STAR_BUTTONS[prop]}", "wait 0.3", "expect visible Button_1")
    if refused:
        segment.mark_refusal()
    segment.add(f"tap-node {'Button_2' if refused else 'Button_1'}", "wait 0.3", "expect missing StarPropOffer")
    if not refused:
        wallet.star_props[prop] = more(wallet.star_props[prop], STAR_OFFER)
    segment.add(*star_labels(wallet))
    segment.check_store()
    return refused


# --- the daily sign-in, opening by itself over the hall -------------------------------------------


def sign_in_segment(rng, segment):
    wallet = segment.wallet
    segment.add("frames 2", "wait 0.3")
    if wallet.stamped_day == wallet.day:
        segment.add("expect missing AwardNode", f"expect text AtlasLabel_note {wallet.notes}")
        segment.check_store()
        return
    wallet.sign_in()
    segment.add("tap-node Button_get", "frames 2", "expect exists AwardNode", "tap-node Button_close_node",
                "wait 0.3", "tap-node Button_close", "wait 0.3", f"expect text AtlasLabel_note {wallet.notes}")
    segment.check_store()


# --- a seed's run ---------------------------------------------------------------------------------

AREAS = [hub_segment, shop_segment, rows_segment, rows_segment, stars_segment, sign_in_segment]


def make_segment(rng, wallet, first):
    if first:
        segment = Segment(wallet, day_lines(wallet) + wallet.start_lines())
        segment.add("frames 2")
        segment.check_store()
        return segment
    new_day = rng.random() < 0.3
    wallet.day += new_day
    # A new day's first hall visit is where the sign-in waits.
    area = sign_in_segment if new_day and rng.random() < 0.5 else rng.choice(AREAS)
    segment = Segment(wallet, day_lines(wallet, sign_in_waits=area is sign_in_segment))
    area(rng, segment)
    return segment
